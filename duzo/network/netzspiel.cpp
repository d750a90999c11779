/*
 * Runs a networked game between the table and the link: choosing and starting a game, deals,
 * cards, trump and Handjass decisions, resuming an earlier game, and asking again for what did not
 * arrive. MeldungVerarbeiten offers each message first to the helpers for rules, options, seats
 * and rounds, then handles the rest itself. Deals, cards and Handjass answers are stored and later
 * fetched by the table; other results go straight to the environment U. The stores have ten slots
 * chosen by the last digit of the round, so a reader that needs an exact round must also compare
 * the whole round. L serves resuming, timing and the online client, and may be absent.
 */
#include "duzo/network/netzspiel.h"

#include <cctype>

#include "duzo/network/netzoptionen.h"
#include "duzo/network/netzregeln.h"
#include "duzo/network/netzrunden.h"
#include "duzo/network/netzsitze.h"
#include "duzo/network/tcp.h"

namespace duzo::network {

// Position 1 is this program's own seat. The organiser also decides for positions where nobody is
// connected; a client decides for position 1 alone.
bool TNetzSpiel::LokalePosition(int position) {
    if (position == 1) return true;
    return T.IstServer() && !T.IstPositionVerbunden(position);
}

// The organiser may speak for each seat because it decides for the unconnected ones and answers
// requests for lost cards.
bool TNetzSpiel::DarfFuer(const NEWmeldtype& m, int besitzer) const {
    return m.V == besitzer || m.V == TTcp::ServerSitz;
}

void TNetzSpiel::AnOnlineClient(const std::string& text) {
    if (L && L->OnlineVerbunden()) L->AnOnlineClient(text);
}

void TNetzSpiel::Abweisen(const NEWmeldtype& m, const std::string& grund) {
    ++Abgewiesen;
    U.InfoKanalSenden("Meldung ignoriert (" + grund + ") M=" + std::to_string(m.M) +
                          " V=" + std::to_string(m.V) + " ARG=" + m.ARG.substr(0, 40),
                      140);
}

void TNetzSpiel::MeldungVerarbeiten(const NEWmeldtype& m, int /*leitung*/, bool /*steuer*/) {
    // The helpers come first, and the first one that returns true ends the handling. TNetzRunden
    // only notes the round of a deal and returns false, so the deal still gets to the switch
    // below.
    if (Regeln && Regeln->MeldungVerarbeiten(m)) return;
    if (Optionen && Optionen->MeldungVerarbeiten(m)) return;
    if (Sitze && Sitze->MeldungVerarbeiten(m)) return;
    if (Runden && Runden->MeldungVerarbeiten(m)) return;
    switch (m.M) {
        case MeldungVariante:
            VarianteEmpfangen(m.ARG);
            return;
        case MeldungSpielNummer: {
            const long long n = ZahlOder(m.ARG, -1);
            if (n >= 1 && n <= 999) U.NetzSpielNummerSetzen(static_cast<int>(n));
            return;
        }
        case MeldungKarte:
            KarteEmpfangen(m);
            return;
        case MeldungVerteilung:
            VerteilungEmpfangen(m);
            return;
        case MeldungTrumpfAnsage:
            TrumpfAnsageEmpfangen(m);
            return;
        case MeldungTurnierNummer:
            U.TurnierSpielNummerSetzen(static_cast<int>(ZahlOder(m.ARG, -1)));
            return;
        case MeldungSpielCode:
            U.SpielCodeSetzen(m.ARG.substr(0, 60));
            return;
        case MeldungSpielGestartet:
            if (!T.IstServer()) return;
            U.InfoKanalSenden(
                "CLIENT " + T.SitzNamen[m.V] + " hat das Spiel " + m.ARG + " aus dem Menu Duzo gestartet",
                131);
            U.InfoKanalSenden("Wir sind SERVER und im Spiel " + std::to_string(U.NetzSpielNummer()), 132);
            // A client that started another game does not count. Reporting the same game marks the
            // organiser as started too, and then the missing seats are determined anew.
            if (ZahlOder(m.ARG, -1) != U.NetzSpielNummer()) return;
            SpielGestartet[TTcp::ServerSitz] = 1;
            SpielGestartet[m.V] = 1;
            SpielStartPruefen();
            return;
        case MeldungAlleGestartet:
            if (T.IstServer()) return;
            U.InfoKanalSenden("SERVER meldet uns: Alle haben das SPIEL " + m.ARG + " gestartet!", 133);
            U.InfoKanalSenden("Wir sind momentan im Spiel " + std::to_string(U.NetzSpielNummer()), 134);
            // A repeated message for a game already confirmed is ignored, so the name entry is not
            // shown a second time.
            if (ZahlOder(m.ARG, -1) != U.NetzSpielNummer() || BestaetigteSpielNummer == U.NetzSpielNummer())
                return;
            SpielGestartet.fill(1);
            AlleGestartet = true;
            BestaetigteSpielNummer = U.NetzSpielNummer();
            U.InfoKanalSenden("Zeige Start Knopf!", 135);
            U.NamenEingabeZeigen();
            AnOnlineClient("KVSTKN OK");
            return;
        case MeldungWort:
            // A "HIK" word also runs into WiederaufnahmeWort below, which ignores words it does
            // not know.
            if (m.ARG.rfind("HIK", 0) == 0) HandjassEntscheidEmpfangen(m, m.ARG.substr(3));
            if (m.ARG.size() >= 3) WiederaufnahmeWort(m, m.ARG.substr(0, 3), m.ARG.substr(3));
            return;
        case MeldungStatusText:
            if (m.ARG.rfind("ST", 0) == 0 || m.ARG.rfind("DA", 0) == 0) U.StatusBox(m.ARG.substr(2));
            return;
        // The other kinds' decisions (netzansagen.cpp).
        case MeldungDiffAnsage:
            DiffAnsageEmpfangen(m);
            return;
        case MeldungDiffAnsageAnServer:
            DiffAnsageAnServerEmpfangen(m);
            return;
        case MeldungAlleAngesagt:
            AlleAngesagtEmpfangen(m);
            return;
        case MeldungDreiMalDrei:
            DreiMalDreiEmpfangen(m);
            return;
        case MeldungRiesenslalom:
            RiesenslalomEmpfangen(m);
            return;
        case MeldungGebot:
            GebotEmpfangen(m);
            return;
        case MeldungSticheAnsage:
            SticheAnsageEmpfangen(m);
            return;
        case MeldungTrumpf:
            TrumpfEmpfangen(m);
            return;
        case MeldungRundenStand:
            RundenStandEmpfangen(m);
            return;
        default:
            return;
    }
}

// ---------------------------------------------------------------------------- start

void TNetzSpiel::SendeNetzSpielNummer(int nummer) {
    if (T.IstServer()) T.SendenAnAlle(MeldungSpielNummer, std::to_string(nummer));
}

void TNetzSpiel::ServerWaehltSpiel(int nummer, int turnierNummer, const std::string& spielCode,
                                   std::uint32_t tick) {
    if (!T.IstServer()) return;
    U.InfoKanalSenden(std::string(50, '.'), 121);
    U.InfoKanalSenden(T.UhrzeitText() + " Server wählt ein Spiel aus", 122);
    U.InfoKanalSenden(
        "Turnierspielnummer = " + std::to_string(turnierNummer) + " Spielnummer = " + std::to_string(nummer),
        123);
    // Reset before the choice is sent, so that starts reported for the previous game do not count
    // for this one.
    SpielGestartet.fill(0);
    AlleGestartet = false;
    // Tournament number and game code go out ahead of the variant, because the variant is what
    // makes a client start the game.
    T.SendenAnAlle(MeldungTurnierNummer, std::to_string(turnierNummer));
    T.SendenAnAlle(MeldungSpielCode, spielCode);
    T.SendenAnAlle(MeldungVariante, std::to_string(nummer) + " " + std::to_string(tick));
}

void TNetzSpiel::VarianteEmpfangen(const std::string& arg) {
    if (T.IstServer()) return;
    const std::size_t leer = arg.find(' ');
    const std::string nummer = arg.substr(0, leer);
    const std::string tick = leer == std::string::npos ? std::string() : arg.substr(leer + 1);
    U.InfoKanalSenden("_CLICK " + nummer + " " + tick, 136);
    const long long n = ZahlOder(nummer, -1);
    // The tick tells one choice from another: the same game chosen again comes with a new tick and
    // starts, while a repeat of the same message is dropped.
    if (n < 0 || tick == LetzterStartTick) return;
    LetzterStartTick = tick;
    U.InfoKanalSenden("***  Wir sind CLIENT  ***", 137);
    U.InfoKanalSenden(T.UhrzeitText() + " Server hat ein Spiel ausgewählt", 138);
    U.InfoKanalSenden("Ausgewählte Spielnummer : " + nummer + ", SpielNr.=" + tick, 139);
    SpielGestartet.fill(0);
    AlleGestartet = false;
    U.VarianteStarten(static_cast<int>(n));
}

void TNetzSpiel::SendeSpielGestartet() {
    if (!T.IstNetzSpiel() || !IstSitz(T.EigenerSitz)) return;
    SpielGestartet[T.EigenerSitz] = 1;
    T.Senden(TTcp::ServerSitz, MeldungSpielGestartet, std::to_string(U.NetzSpielNummer()));
}

// Works out who is still missing, tells the table and, once nobody is, confirms the start.
// BestaetigteSpielNummer lets this happen once per game; later calls for the same game return at
// once.
void TNetzSpiel::SpielStartPruefen() {
    if (!T.IstNetzSpiel() || U.NetzSpielNummer() == BestaetigteSpielNummer) return;
    std::string namen;
    int fehlend = 0;
    auto dazu = [&](const std::string& name) {
        namen += (namen.empty() ? "" : ", ") + name;
        ++fehlend;
    };
    for (int p = 2; p <= 4; ++p) {
        const int sitz = T.PositionSitz[p];
        // Unconnected positions are not waited for, since no program there could report a start.
        if (T.IstPositionVerbunden(p) && IstSitz(sitz) && !SpielGestartet[sitz]) dazu(U.PositionsName(p));
    }
    if (IstSitz(T.EigenerSitz) && !SpielGestartet[T.EigenerSitz]) dazu(U.PositionsName(1));
    std::string text = fehlend == 0   ? "Alle sind bereit."
                       : fehlend == 1 ? "Wir warten alle auf " + namen + "."
                                      : "Warten auf " + namen + ".";
    U.StatusBox(text);
    // The receiver takes the status text only behind "ST" or "DA" and cuts those two letters off.
    if (T.IstServer()) T.SendenAnAlle(MeldungStatusText, "ST" + text);
    if (fehlend > 0) {
        U.InfoKanalSenden("WartenAufAnzeige " + namen, 101);
        return;
    }
    U.InfoKanalSenden("Es haben nun ALLE das Spiel gestartet => Startknopf kann angezeigt werden!", 102);
    AlleGestartet = true;
    if (T.IstServer()) {
        U.InfoKanalSenden("Server sendet: ALLE haben das Spiel gestartet!", 103);
        AnOnlineClient("KVSTKN OK");
        T.SendenAnAlle(MeldungAlleGestartet, std::to_string(U.NetzSpielNummer()));
        AnOnlineClient(std::string("STARTKNOPF OK&") + (T.VServerModusAktiv ? "1" : "0"));
    }
    BestaetigteSpielNummer = U.NetzSpielNummer();
    // Confirmed first: a question of the board game's new game cannot start it twice.
    if (T.IstServer()) U.BrettspielNetzStarten();
    U.NamenEingabeZeigen();
}

// ---------------------------------------------------------------------------- deals

void TNetzSpiel::SendeVerteilung(const std::string& text, int runde) {
    if (!T.IstServer()) return;
    const std::string arg = text + " RUNDE=" + std::to_string(runde);
    // Round 1 begins a new match. Without the clearing, a request for round 5 could be answered
    // with round 5 of the match before.
    if (runde == 1) FVerteilungen.fill({});
    // Kept on the organiser as well, because VerteilungErneutSenden answers requests from this
    // store.
    FVerteilungen[RundenFach(runde)] = arg;
    T.SendenAnAlle(MeldungVerteilung, arg);
}

namespace {
// The round a stored deal names after "RUNDE=" (-1 without one).
int VerteilungsRunde(const std::string& arg) {
    const std::size_t r = arg.find("RUNDE=");
    if (r == std::string::npos) return -1;
    // The number ends at the next blank or at the end of the text: "... RUNDE=12" gives 12.
    const std::size_t ende = arg.find(' ', r);
    return static_cast<int>(
        ZahlOder(arg.substr(r + 6, ende == std::string::npos ? std::string::npos : ende - r - 6), -1));
}

}  // namespace

void TNetzSpiel::VerteilungEmpfangen(const NEWmeldtype& m) {
    if (T.IstServer()) return;
    // The deal is the organiser's.
    if (m.V != TTcp::ServerSitz) return Abweisen(m, "Sitz");
    const std::string& arg = m.ARG;
    const int runde = VerteilungsRunde(arg);
    if (runde < 1) {
        // A deal without its round is the next round's.
        U.FehlerLoggen("Verteilung ohne Runde: " + arg.substr(0, 20));
        // Filed as the round after the current one, so that the table finds it under the number it
        // will ask for next.
        FVerteilungen[RundenFach(U.Runde() + 1)] = arg;
        return;
    }
    // The clearing must come before the store below, or it would wipe the deal just received.
    if (runde == 1) FVerteilungen.fill({});
    FVerteilungen[RundenFach(runde)] = arg;
}

// Has to be called repeatedly while the deal is missing. The first call for a round only starts
// the clock: with ticks in milliseconds and a first call at 20000, requests go out with the calls
// from 25000 and then from 30000 on.
void TNetzSpiel::SendeRundenAnfrage(int runde) {
    if (!L || !T.IstNetzSpiel() || T.IstServer() || !IstSitz(T.EigenerSitz) || runde < 1) return;
    // Compares the whole round, since the slot may still hold the deal of ten rounds ago.
    if (VerteilungsRunde(Verteilung(runde)) == runde) return;
    const std::uint32_t jetzt = L->TickZahl();
    // The deal usually follows at once: the first request waits 5 s, and a clock that went
    // backwards starts the wait again.
    if (runde != FAnfrageRunde || jetzt < FAnfrageZeit) {
        FAnfrageRunde = runde;
        FAnfrageZeit = jetzt;
        return;
    }
    if (jetzt - FAnfrageZeit < 5000) return;
    FAnfrageZeit = jetzt;
    U.InfoKanalSenden("Verteilung nachgefordert: Runde " + std::to_string(runde), 142);
    T.Senden(TTcp::ServerSitz, MeldungWort, "KRV" + std::to_string(runde));
}

void TNetzSpiel::VerteilungErneutSenden(const NEWmeldtype& m, const std::string& text) {
    if (!T.IstServer() || !IstSitz(m.V) || m.V == T.EigenerSitz) return Abweisen(m, "Sitz");
    const long long runde = ZahlOder(text, -1);
    // Bounds the number before it is cast to int for the slot.
    if (runde < 1 || runde > 1000000) return;
    const std::string& arg = FVerteilungen[RundenFach(static_cast<int>(runde))];
    // Only the deal of that very round: the store keeps ten rounds by their last digit.
    if (arg.empty() || VerteilungsRunde(arg) != runde) return;
    T.Senden(m.V, MeldungVerteilung, arg);
}

// Returns the slot as it stands: empty, or possibly the deal of a round ten earlier. A caller that
// must be sure compares the number after "RUNDE=", as SendeRundenAnfrage does.
std::string TNetzSpiel::Verteilung(int runde) const {
    return FVerteilungen[RundenFach(runde)];
}

void TNetzSpiel::GeloggteVerteilungUebernehmen(int runde, const std::string& text) {
    if (runde < 1 || text.empty()) return;
    // Takes the same form as a deal that was sent, so that a later "KRV" request can be answered
    // from it too.
    FVerteilungen[RundenFach(runde)] = text + " RUNDE=" + std::to_string(runde);
}

// ---------------------------------------------------------------------------- cards

void TNetzSpiel::SendeKarte(int position, int stich, int runde, int kartenCode, int gespielt) {
    if (!T.IstNetzSpiel() || position < 1 || position > 4 || stich < 1 || stich > 9) return;
    const int sitz = T.PositionSitz[position];
    if (!IstSitz(sitz)) return;
    // Packs game, last round digit and card into one number: game 12, round 23, card 25 gives
    // 12325. A stored 0 therefore means that no card is there.
    const std::int32_t wert = U.NetzSpielNummer() * 1000 + RundenFach(runde) * 100 + kartenCode;
    FKarten[RundenFach(runde)][stich][position] = wert;
    // The packed value holds just the last digit of the round; the whole round beside it tells
    // round 13 from round 23.
    FKartenRunde[RundenFach(runde)][stich][position] = runde;
    const std::string code = (kartenCode < 10 ? "0" : "") + std::to_string(kartenCode);
    // The text is seat, trick, packed value, "X" and the card again: seat 3 playing card 25 in
    // trick 4 gives "3412325X25". The sender field is this program's seat, which may differ from
    // the card's seat when the organiser plays for an empty place.
    const NEWmeldtype m =
        MeldungBauen(static_cast<std::uint8_t>(T.EigenerSitz), MeldungKarte,
                     std::to_string(sitz) + std::to_string(stich) + std::to_string(wert) + "X" + code);
    T.MeldungAnAlle(m, false);
    SchnellKopienSenden(m, gespielt);
}

int TNetzSpiel::Karte(int position, int stich, int runde) {
    if (position < 1 || position > 4 || stich < 1 || stich > 9) return 0;
    const std::int32_t wert = FKarten[RundenFach(runde)][stich][position];
    // A value from another game or from a round ten away counts as no card, so the slots need no
    // clearing between rounds.
    if (wert == 0 || wert / 1000 != U.NetzSpielNummer() ||
        FKartenRunde[RundenFach(runde)][stich][position] != runde)
        return 0;
    return wert % 100;
}

void TNetzSpiel::KarteEmpfangen(const NEWmeldtype& m) {
    const std::string& a = m.ARG;
    const std::size_t x = a.find('X');
    // With the "X" at index 5 or later, the value has at least three digits after seat and trick.
    // That makes a[x - 3], the round digit, a character of the value itself.
    if (a.size() < 4 || x == std::string::npos || x < 5) return Abweisen(m, "Form");
    const long long sitz = a[0] - '0';
    const long long stich = a[1] - '0';
    const long long wert = ZahlOder(std::string_view(a).substr(2, x - 2), -1);
    const long long karte = ZahlOder(std::string_view(a).substr(x + 1), -1);
    if (!IstSitz(sitz) || stich < 1 || stich > 9 || wert < 0 ||
        !std::isdigit(static_cast<unsigned char>(a[x - 3])))
        return Abweisen(m, "Form");
    // The card travels twice, and both copies must agree. Valid codes have a tens digit from 1 to
    // 4 and a units digit from 0 to 8.
    if (wert % 100 != karte || karte / 10 < 1 || karte / 10 > 4 || karte % 10 > 8)
        return Abweisen(m, "Karte");
    if (wert / 1000 != U.NetzSpielNummer()) return Abweisen(m, "Spiel");
    if (!DarfFuer(m, static_cast<int>(sitz))) return Abweisen(m, "Sitz");
    const int r = a[x - 3] - '0';
    const int p = T.SitzPosition[sitz];
    // A card for a position this program decides itself is refused, so a message cannot play in
    // its place.
    if (p < 1 || p > 4 || LokalePosition(p)) return Abweisen(m, "Position");
    const int jetzt = U.Runde();
    // Finds the round with last digit r that lies nearest, from five back to four ahead. In round
    // 19 the digit 0 gives 19 + (0 - 9 + 15) % 10 - 5 = 20; in round 20 the digit 9 gives 19.
    const int runde = jetzt + (r - RundenFach(jetzt) + 15) % 10 - 5;
    std::int32_t& fach = FKarten[r][stich][p];
    // Anything else in the slot belongs to another game or round and may be overwritten.
    const bool gleicheRunde =
        fach != 0 && fach / 1000 == U.NetzSpielNummer() && FKartenRunde[r][stich][p] == runde;
    // The same card can arrive by the normal line, as a fast copy and as an answer to a request,
    // so a repeat is dropped without counting as a refusal.
    if (gleicheRunde && fach == wert) return;  // a copy already known
    // The first card of a position in a trick stands; a different one is refused.
    if (gleicheRunde) return Abweisen(m, "zweite Karte");
    fach = static_cast<std::int32_t>(wert);
    FKartenRunde[r][stich][p] = runde;
}

// ---------------------------------------------------------------------------- trump

void TNetzSpiel::SendeTrumpfAnsage(int position, int trumpf, int kennung, int wert) {
    if (!T.IstNetzSpiel() || !LokalePosition(position)) return;
    const int sitz = T.PositionSitz[position];
    if (!IstSitz(sitz)) return;
    // Seat and trump stand together without a separator, which works because the seat is one
    // digit: seat 3 with trump 12 begins "312*".
    T.SendenAnAlle(MeldungTrumpfAnsage, std::to_string(sitz) + std::to_string(trumpf) + "*" +
                                            std::to_string(kennung) + "*" + std::to_string(wert) + "*");
}

void TNetzSpiel::TrumpfAnsageEmpfangen(const NEWmeldtype& m) {
    const std::string& a = m.ARG;
    if (a.size() < 2) return Abweisen(m, "Form");
    const long long sitz = a[0] - '0';
    if (!IstSitz(sitz) || !DarfFuer(m, static_cast<int>(sitz))) return Abweisen(m, "Sitz");
    const std::size_t s1 = a.find('*');
    // Reads from behind the seat digit up to the first "*", or to the end of the text when there
    // is none, so a trump may have two digits.
    const long long trumpf =
        ZahlOder(std::string_view(a).substr(1, s1 == std::string::npos ? a.size() : s1 - 1), -1);
    if (trumpf < 0 || trumpf > 18) return Abweisen(m, "Trumpf");
    // Fields that are missing count as 0. For kennung this means game 0 in the check further down.
    long long kennung = 0, wert = 0;
    if (s1 != std::string::npos) {
        const std::size_t s2 = a.find('*', s1 + 1);
        kennung = ZahlOder(
            std::string_view(a).substr(s1 + 1, s2 == std::string::npos ? std::string::npos : s2 - s1 - 1), 0);
        if (s2 != std::string::npos) {
            const std::size_t s3 = a.find('*', s2 + 1);
            wert = ZahlOder(
                std::string_view(a).substr(s2 + 1, s3 == std::string::npos ? std::string::npos : s3 - s2 - 1),
                0);
        }
    }
    // A decision of another game is not this game's.
    if (kennung / 1000 != U.NetzSpielNummer()) return Abweisen(m, "Spiel");
    const int p = T.SitzPosition[sitz];
    if (p < 1 || p > 4 || LokalePosition(p)) return Abweisen(m, "Position");
    U.TrumpfAnsageMerken(p, static_cast<int>(trumpf), static_cast<int>(wert), static_cast<int>(kennung));
}

// ---------------------------------------------------------------------------- Handjass

void TNetzSpiel::SendeHandjassEntscheid(int runde, int position, bool spielt) {
    if (!T.IstNetzSpiel() || !LokalePosition(position)) return;
    const int sitz = T.PositionSitz[position];
    if (!IstSitz(sitz)) return;
    // Round 7, seat 3 and a yes are sent as "HIK7&3&1&".
    T.SendenAnAlle(MeldungWort, "HIK" + std::to_string(runde) + "&" + std::to_string(sitz) + "&" +
                                    (spielt ? "1" : "0") + "&");
}

void TNetzSpiel::HandjassEntscheidEmpfangen(const NEWmeldtype& m, const std::string& daten) {
    const std::size_t a = daten.find('&');
    // If the first "&" is missing, b becomes npos too, so the one test below covers both
    // separators.
    const std::size_t b = a == std::string::npos ? a : daten.find('&', a + 1);
    if (b == std::string::npos) return Abweisen(m, "Form");
    const long long runde = ZahlOder(std::string_view(daten).substr(0, a), -1);
    const long long sitz = ZahlOder(std::string_view(daten).substr(a + 1, b - a - 1), -1);
    if (runde < 1 || !IstSitz(sitz) || !DarfFuer(m, static_cast<int>(sitz))) return Abweisen(m, "Sitz");
    const int p = T.SitzPosition[sitz];
    if (p < 1 || p > 4 || LokalePosition(p)) return Abweisen(m, "Position");
    // One answer per round: a later one for the same round, or an older round's, is not taken.
    if (FHandjass[p].Runde >= runde) return Abweisen(m, "Runde");
    // Just a "1" counts as yes; another character or an empty field is stored as no.
    FHandjass[p] = {daten.substr(b + 1, 1) == "1", static_cast<int>(runde)};
}

// Three results: -1 while no answer for this round is stored, 0 for no, 1 for yes. The caller must
// keep -1 apart from a no.
int TNetzSpiel::HandjassEntscheid(int runde, int position) const {
    if (position < 1 || position > 4 || FHandjass[position].Runde != runde) return -1;
    return FHandjass[position].Ja ? 1 : 0;
}

// ---------------------------------------------------------------------------- resuming a game

void TNetzSpiel::SendeSpielLaden() {
    if (T.IstServer()) T.SendenAnAlle(MeldungWort, "LSP");
}

void TNetzSpiel::SendeSpielDatensaetze(const std::vector<std::string>& liste) {
    if (!T.IstServer()) return;
    std::string text = "SAC";
    for (const auto& zeile : liste) text += zeile + "\r\n";
    // Records that do not fit into one message are not sent at all, so a client does not receive
    // half a game.
    if (text.size() > MaxArgLaenge) {
        U.FehlerLoggen("Spieldaten zu lang: " + std::to_string(text.size()));
        return;
    }
    T.SendenAnAlle(MeldungWort, std::move(text));
}

void TNetzSpiel::SendeWiederaufnahmeDUB(int id) {
    if (T.IstServer()) T.SendenAnAlle(MeldungWort, "DUB" + std::to_string(id));
}
void TNetzSpiel::SendeWiederaufnahmeSLO(int id) {
    if (T.IstNetzSpiel()) T.SendenAnAlle(MeldungWort, "SLO" + std::to_string(id));
}
void TNetzSpiel::SendeWiederaufnahmeCGO(int id) {
    if (T.IstServer()) T.SendenAnAlle(MeldungWort, "CGO" + std::to_string(id));
}

// Starts the loading of an earlier game at the whole table. "DUB" gives the clients the id of this
// load, each answers "SLO" with it when its data are loaded, and once the expected number have it,
// LadeStandPruefen finishes here and sends "CGO" so that the clients finish too.
void TNetzSpiel::LadenStarten() {
    if (!L || !T.IstServer()) return;
    LadeStand.fill(0);
    // The id runs from 1 to 1000000. It must not be 0, which stands for no load.
    LadeId = static_cast<int>(L->TickZahl() % 1000000) + 1;
    // LadeId has to be set before this call, because the report of a finished load is compared
    // with it.
    L->SpielDatenLaden(LadeId);
    SendeWiederaufnahmeDUB(LadeId);
}

// The organiser enters its own result directly, while a client announces its result with "SLO".
void TNetzSpiel::SpielDatenGeladen(int id) {
    if (T.IstServer()) {
        LadeStand[TTcp::ServerSitz] = id;
        LadeStandPruefen();
    } else {
        SendeWiederaufnahmeSLO(id);
    }
}

void TNetzSpiel::LadeStandSetzen(int sitz, int id) {
    if (IstSitz(sitz)) LadeStand[sitz] = id;
}

void TNetzSpiel::LadeStandPruefen() {
    if (!L || !T.IstServer() || LadeId == 0) return;
    int geladen = 0;
    // Compares with the current id, so an answer to an earlier load does not count.
    for (int s = 1; s <= 4; ++s) geladen += LadeStand[s] == LadeId ? 1 : 0;
    if (geladen != L->TCPNamenAnzahl()) return;
    // Copied because FrueheresSpielGeladen turns LadeId negative, while the clients need the
    // positive id in "CGO".
    const int id = LadeId;
    FrueheresSpielGeladen(id);
    SendeWiederaufnahmeCGO(id);
}

void TNetzSpiel::FrueheresSpielGeladen(int id) {
    // Takes the end of the load just once, and only for the load that is running.
    if (!L || id == 0 || id != LadeId) return;
    // The load is over: a repeated "SLO" or "CGO" of it changes nothing.
    LadeId = -id;
    L->FrueheresSpielGeladen();
}

// The organiser's words of a load are taken only from the organiser, on a client.
void TNetzSpiel::WiederaufnahmeWort(const NEWmeldtype& m, const std::string& wort, const std::string& daten) {
    // These two requests for lost cards and deals come before the check of L because answering
    // them does not need it.
    if (wort == "KAR") return KarteErneutSenden(m, daten);
    if (wort == "KRV") return VerteilungErneutSenden(m, daten);
    if (!L) return;
    const bool vomServer = !T.IstServer() && m.V == TTcp::ServerSitz;
    // The remainder keeps the id between -1000000 and 1000000, so the cast cannot overflow; the
    // highest id that LadenStarten gives out, 1000000, passes unchanged.
    const int id = static_cast<int>(ZahlOder(daten, 0) % 1000001);
    if (wort == "SLO") {
        if (!IstSitz(m.V) || m.V == T.EigenerSitz) return Abweisen(m, "Sitz");
        LadeStandSetzen(m.V, id);
        LadeStandPruefen();
        return;
    }
    // Unknown words end here without a refusal, since "HIK" is passed in as well.
    if (wort != "LSP" && wort != "SAC" && wort != "DUB" && wort != "CGO") return;
    if (!vomServer) return Abweisen(m, "Sitz");
    if (wort == "LSP") {
        U.InfoKanalSenden("Client - Spieldaten werden geladen", 128);
        // With 0 a "CGO" that comes before the next "DUB" has no effect.
        LadeId = 0;
        L->SpielLadenBeginnt();
    } else if (wort == "SAC") {
        std::vector<std::string> zeilen;
        std::size_t a = 0;
        while (a < daten.size()) {
            std::size_t e = daten.find('\n', a);
            if (e == std::string::npos) e = daten.size();
            std::string zeile = daten.substr(a, e - a);
            // The sender ends lines with CR LF and the split is at LF, so the CR is still
            // attached. Empty lines are dropped.
            if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
            if (!zeile.empty()) zeilen.push_back(std::move(zeile));
            a = e + 1;
        }
        L->AblaufcodeUebernehmen(std::move(zeilen));
    } else if (wort == "DUB") {
        U.InfoKanalSenden("Client - Spieldaten übernehmen - Session " + std::to_string(id), 129);
        // Set before loading starts, so that the later "CGO" with this id is recognised.
        LadeId = id;
        L->SpielDatenLaden(id);
    } else {
        FrueheresSpielGeladen(id);
    }
}

// ---------------------------------------------------------------------------- fast copies, resend

bool TNetzSpiel::SchnellKopieErlaubt() {
    if (!L || T.KkrSperre(L->TickZahl())) return false;
    for (int p = 2; p <= 4; ++p) {
        const int sitz = T.PositionSitz[p];
        if (IstSitz(sitz) && T.SendePufferBytes(sitz) > 60) return false;
    }
    return true;
}

bool TNetzSpiel::VerbindungZumServerIstLangsam() {
    const int e = T.EigenerSitz, s = TTcp::ServerSitz;
    if (!IstSitz(e) || e == s) return false;
    const std::uint32_t hin = T.PingTabelle[s][e], her = T.PingTabelle[e][s];
    // A value of 0 or one from 1073741823 upwards is not used as a measurement. If either
    // direction lacks a usable value the line does not count as slow; 260 and 250 add up to 510
    // and do.
    auto gueltig = [](std::uint32_t w) { return w > 0 && w < 1073741823u; };
    return gueltig(hin) && gueltig(her) && hin + her >= 500;
}

void TNetzSpiel::SendeSchnellKopie(int von, int an, const NEWmeldtype& m, bool erzwungen) {
    if (!L || !T.IstNetzSpiel() || T.IstServer() || !L->OnlineVerbunden()) return;
    if (!IstSitz(an) || !IstSitz(von) || T.SitzNamen[an].empty() ||
        !T.IstPositionVerbunden(T.SitzPosition[an]))
        return;
    // The flag erzwungen lifts the exclusion of the organiser, but not that of the own seat.
    if ((!erzwungen && an == TTcp::ServerSitz) || an == T.EigenerSitz) return;
    // Sender name, receiver name and game id precede the encoded message. SchnellKopieEmpfangen
    // reads them in this order from the text behind "fast3&".
    L->AnOnlineClient("fast3&" + T.SitzNamen[von] + "&" + T.SitzNamen[an] + "&" + L->OnlineSpielKennung() +
                      "&" + MeldungCodieren(m));
}

// A client's own card also goes straight to the other clients through the online clients (not to
// the organiser, whose line carries it anyway); not the first four nor the last two of a round.
void TNetzSpiel::SchnellKopienSenden(const NEWmeldtype& m, int gespielt) {
    if (!L || gespielt < 5 || gespielt > 34 || T.IstServer() || !SchnellKopieErlaubt()) return;
    // When VServerRolle is not VSKein, copies go out only if the line to the organiser is slow.
    if (T.VServerRolle != VSKein && !VerbindungZumServerIstLangsam()) return;
    for (int sitz = 2; sitz <= 4; ++sitz)
        if (sitz != T.EigenerSitz && T.SendePufferBytes(sitz) < 60 &&
            T.IstPositionVerbunden(T.SitzPosition[sitz]))
            SendeSchnellKopie(T.EigenerSitz, sitz, m, false);
}

// False means the copy was not for this seat and game or failed a check; true means it was handed
// on, even if the card is then refused as invalid.
bool TNetzSpiel::SchnellKopieEmpfangen(const std::string& text) {
    std::string felder[3];
    std::size_t a = 0;
    for (auto& f : felder) {
        const std::size_t e = text.find('&', a);
        if (e == std::string::npos) return false;
        f = text.substr(a, e - a);
        a = e + 1;
    }
    // Name and game id must both match, as the text could be meant for another seat or another
    // game.
    if (!L || !IstSitz(T.EigenerSitz) || felder[1] != T.SitzNamen[T.EigenerSitz] ||
        felder[2] != L->OnlineSpielKennung())
        return false;
    int von = 0;
    for (int s = 1; s <= 4; ++s)
        if (s != T.EigenerSitz && !felder[0].empty() && T.SitzNamen[s] == felder[0]) von = s;
    // What remains after the third "&" is decoded as a whole, so a further "&" in it does no harm.
    const TMeldungGelesen g = MeldungDecodieren(std::string_view(text).substr(a));
    // Only a card, and only from the seat the copy names as its sender.
    if (von == 0 || !g.Ok || g.Meldung.M != MeldungKarte || g.Meldung.V != von) return false;
    // Takes the normal way in, so the copy passes the same checks as a card from the line and a
    // duplicate is recognised.
    MeldungVerarbeiten(g.Meldung, 0, true);
    return true;
}

// Restarts the waiting time of KarteNachfordern, which therefore measures from the last card taken
// or requested.
void TNetzSpiel::KarteGenommen() {
    if (L) KarteAngefordertZeit = L->TickZahl();
}

// Has to be called repeatedly while a card is missing. It asks from trick 2 on, and only when more
// than 10000 ticks have passed since the last card taken or request made; a clock that went
// backwards starts the wait again.
void TNetzSpiel::KarteNachfordern(int rundeFach, int stich, int position, int spielNummer) {
    if (!L || !T.IstNetzSpiel() || position < 1 || position > 4) return;
    const std::uint32_t jetzt = L->TickZahl();
    if (jetzt < KarteAngefordertZeit) {
        KarteAngefordertZeit = jetzt;
        return;
    }
    // Nobody left at the table could answer.
    if (stich <= 1 || stich > 9 || jetzt - KarteAngefordertZeit <= 10000 || T.KeinAndererSitzVerbunden())
        return;
    const int sitz = T.PositionSitz[position];
    if (!IstSitz(sitz) || !IstSitz(T.EigenerSitz)) return;
    // Set at the request, so the next one waits the full time again and the table is not flooded.
    KarteAngefordertZeit = jetzt;
    U.InfoKanalSenden("Karte nachgefordert: Sitz " + std::to_string(sitz) + " Stich " + std::to_string(stich),
                      141);
    // After "KAR" come the card's seat, the asking seat, the round digit, the trick and the game:
    // seat 2 asking for seat 3's card in round 23, trick 4, game 12 sends "KAR323412".
    T.SendenAnAlle(MeldungWort,
                   "KAR" + std::to_string(sitz) + std::to_string(T.EigenerSitz) +
                       std::to_string(RundenFach(rundeFach)) + std::to_string(stich) +
                       std::to_string(spielNummer),
                   true);
}

// Answered by the card's owner or the organiser only: a card is taken only from them.
void TNetzSpiel::KarteErneutSenden(const NEWmeldtype& m, const std::string& text) {
    if (text.size() <= 4) return;
    const int a = text[0] - '0', b = text[1] - '0', r = text[2] - '0', k = text[3] - '0';
    const long long g = ZahlOder(std::string_view(text).substr(4), -1);
    // Tricks start at 2 here, matching KarteNachfordern, which does not ask in the first trick.
    if (!IstSitz(a) || !IstSitz(b) || r < 0 || r > 9 || k < 2 || k > 9 || g < 0) return Abweisen(m, "KAR");
    // The asking seat must be the sender itself, so the answer goes to whoever asked. Owner and
    // organiser may both answer; the receiver ignores the second copy.
    if (b != m.V || b == T.EigenerSitz || (a != T.EigenerSitz && !T.IstServer())) return;
    const int p = T.SitzPosition[a];
    if (p < 1 || p > 4) return;
    const std::int32_t s = FKarten[r][k][p];
    // Without a stored card of that game there is no answer, and the asking seat tries again after
    // its wait.
    if (s == 0 || s / 1000 != g) return;
    const int code = s % 100;
    // Sent to the asking seat alone, in the form SendeKarte uses, so KarteEmpfangen can read it
    // like a first sending.
    T.Senden(b, MeldungKarte,
             std::to_string(a) + std::to_string(k) + std::to_string(s) + "X" + (code < 10 ? "0" : "") +
                 std::to_string(code),
             true);
}

}  // namespace duzo::network
