/*
 * Carries the table's rules, the Weis words and the Sidi Barrani bidding between the organiser and
 * the other seats. A received message enters at MeldungVerarbeiten, which hands it to one
 * receiver; that one checks sender, form, round and range before it stores anything or calls the
 * game through U, and a refusal is counted and logged by Abweisen. Weis and Sidi data are kept by
 * table position, stamped with their round. In Sidi the organiser is the referee: bidding starts
 * once the connected seats have opened their windows, and the next bid number is released once
 * they have confirmed the last bid. The game then fetches bids, contracts and new deals by round,
 * and each is handed out once.
 */
#include "duzo/network/netzregeln.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "duzo/network/abweisung.h"
#include "duzo/network/tcp.h"

namespace duzo::network {

namespace {

// A received rule value for the settings file: no line ends (they would start a new key), and no
// longer than the rule needs.
std::string Sauber(std::string_view text, std::size_t laenge) {
    std::string s;
    for (char c : text)
        if (c != '\r' && c != '\n' && c != '\0') s += c;
    // Cut only after the unwanted characters are gone, so the limit counts the characters that are
    // really kept.
    if (s.size() > laenge) s.resize(laenge);
    return s;
}

// The keys of the personal Schieber definition, as its window writes them.
bool IstPersSchieberSchluessel(std::string_view k) {
    static const char* const kSchluessel[] = {"Name",        "0",           "1",           "2",     "3",
                                              "4",           "5",           "6",           "7",     "MBonus",
                                              "Ziel",        "Stoeck",      "Weisen",      "Tafel", "Online",
                                              "RadioPunkte", "RadioRunden", "AnzahlRunden"};
    return std::any_of(std::begin(kSchluessel), std::end(kSchluessel), [&](const char* s) { return k == s; });
}

// The fields of a text separated by "&" (a last field without "&" counts too).
std::vector<std::string_view> Felder(std::string_view text) {
    // The views point into the caller's text, which must outlive them. "5&2&" gives "5" and "2",
    // without an empty last field; "5&&2" keeps the empty one in the middle.
    std::vector<std::string_view> f;
    while (!text.empty()) {
        const std::size_t a = text.find('&');
        f.push_back(text.substr(0, a));
        // Without this exit a + 1 would wrap round to 0, nothing would be removed and the loop
        // would never end.
        if (a == std::string_view::npos) break;
        text.remove_prefix(a + 1);
    }
    return f;
}

// 0 or 1 for negative rounds too, so it can index the two contract slots and be sent as one digit:
// for -1 the remainder is -1, plus 2 is 1.
int Paritaet(int runde) {
    return ((runde % 2) + 2) % 2;
}

}  // namespace

// The text is cut to 40 characters without line ends, so that a long or broken message still makes
// one short log entry.
std::string AbweisungsText(const NEWmeldtype& m, const std::string& grund) {
    return "Meldung ignoriert (" + grund + ") M=" + std::to_string(m.M) + " V=" + std::to_string(m.V) +
           " ARG=" + Sauber(m.ARG, 40);
}

// An empty result means the rule may be taken. The organiser refuses whatever the sender, since it
// sets the rules itself.
std::string OrganisatorRegelGrund(TTcp& tcp, const NEWmeldtype& m) {
    if (tcp.IstServer()) return "Organisator";
    if (m.V != TTcp::ServerSitz) return "nicht vom Organisator";
    return {};
}

void TNetzRegeln::Abweisen(const NEWmeldtype& m, const std::string& grund) {
    ++Abgewiesen;
    U.InfoKanalSenden(AbweisungsText(m, grund), 140);
}

// A refusal is already counted and logged here: a caller just returns, or the message would count
// twice.
bool TNetzRegeln::VomOrganisator(const NEWmeldtype& m) {
    const std::string grund = OrganisatorRegelGrund(T, m);
    if (!grund.empty()) Abweisen(m, grund);
    return grund.empty();
}

// 0 means no position at this table. The seat must be tested first, because it is the index into
// SitzPosition.
int TNetzRegeln::SenderPosition(const NEWmeldtype& m) const {
    if (!IstSitz(m.V)) return 0;
    const int p = T.SitzPosition[m.V];
    return p >= 1 && p <= 4 ? p : 0;
}

// True means the message belongs here, even if it was refused; false leaves it for another
// handler.
bool TNetzRegeln::MeldungVerarbeiten(const NEWmeldtype& m) {
    switch (m.M) {
        case MeldungGuggiReihenfolge:
        case MeldungPersSchieber:
        case MeldungCoiffeurDaten:
        case MeldungPlusminusZiel:
        case MeldungSidiZeitLimite:
            RegelEmpfangen(m);
            return true;
        case MeldungSidiGebot:
        case MeldungSidiGebotVerteilt:
            SidiGebotEmpfangen(m);
            return true;
        case MeldungSidiNeuBereit:
        case MeldungSidiNeuGeben:
        case MeldungSidiFensterOffen:
        case MeldungSidiBietenStart:
        case MeldungSidiKontrakt:
        case MeldungSidiGebotNr:
        case MeldungSidiGebotErhalten:
        case MeldungSidiAusspieler:
        case MeldungSidiTrumpf:
        case MeldungSidiDoppler:
        case MeldungSidiNeuVerteilt:
            SidiAblaufEmpfangen(m);
            return true;
        case MeldungWort: {
            // A text shorter than three characters matches no word and is given back with false.
            // The word receivers rely on this: their substr(3) would throw on a shorter text.
            const std::string_view w = std::string_view(m.ARG).substr(0, 3);
            if (w == "SX2") {
                SidiDoppelnEmpfangen(m);
                return true;
            }
            if (w != "MWK" && w != "WSH" && w != "WMA" && w != "WKA") return false;
            WeisWortEmpfangen(m);
            return true;
        }
        default:
            return false;
    }
}

// ---------------------------------------------------------------------------- rules

void TNetzRegeln::SendeRegel(int meldung, const std::string& text) {
    // Only the organiser of a net game sends rules. Any code other than the five below is dropped
    // without a word to the caller.
    if (!T.IstNetzSpiel() || !T.IstServer()) return;
    switch (meldung) {
        case MeldungGuggiReihenfolge:
        case MeldungPersSchieber:
        case MeldungCoiffeurDaten:
        case MeldungSidiZeitLimite:
        case MeldungPlusminusZiel:
            T.SendenAnAlle(static_cast<std::uint8_t>(meldung), text);
            return;
        default:
            return;
    }
}

void TNetzRegeln::RegelEmpfangen(const NEWmeldtype& m) {
    if (m.M == MeldungSidiZeitLimite) {
        // The game itself takes the limit only from the organiser's line.
        const std::size_t a = m.ARG.find('&');
        // A text that begins with "0" means no limit, whatever follows. Otherwise the number after
        // the first "&" counts: "1&20" gives 20, and 15 is the fallback when there is no "&".
        const long long sek = m.ARG.rfind('0', 0) == 0
                                  ? 0
                                  : ZahlOder(a == std::string::npos ? std::string_view()
                                                                    : std::string_view(m.ARG).substr(a + 1),
                                             15);
        // This rule is handled ahead of VomOrganisator because the game judges the sender itself.
        // On the organiser the first test already refuses, so the game is not called there.
        if (T.IstServer() || !U.SidiZeitLimiteSetzen(m.V, TTcp::ServerSitz, static_cast<int>(sek)))
            Abweisen(m, "Zeitlimite");
        return;
    }
    if (!VomOrganisator(m)) return;
    switch (m.M) {
        case MeldungGuggiReihenfolge:
            U.RegelSchreiben("GUGGI", "Los", Sauber(m.ARG, 5));
            return;
        case MeldungCoiffeurDaten:
            U.RegelSchreiben("Coiffeur", "Internet", Sauber(m.ARG, 200));
            return;
        case MeldungPlusminusZiel:
            U.RegelSchreiben("Einstellungen", "PlusMinusInternet", Sauber(m.ARG, 10));
            return;
        case MeldungPersSchieber: {
            // Only the first "=" divides, so a value may hold further ones: "Ziel=2500" gives the
            // key "Ziel" and the value "2500". Without a "=" the whole text would become the key,
            // hence the refusal below.
            const std::size_t gleich = m.ARG.find('=');
            const std::string schluessel = m.ARG.substr(0, gleich);
            if (gleich == std::string::npos || !IstPersSchieberSchluessel(schluessel))
                return Abweisen(m, "Schlüssel");
            U.InfoKanalSenden("_PERSSCHIEBER_DATA kommen an!", 141);
            U.PersSchieberPaar(schluessel, Sauber(std::string_view(m.ARG).substr(gleich + 1), 60));
            return;
        }
        default:
            return;
    }
}

// ---------------------------------------------------------------------------- Weis

void TNetzRegeln::SendeWeisKartenWahl(const std::string& paare) {
    if (T.IstNetzSpiel()) T.SendenAnAlle(MeldungWort, "MWK" + paare);
}

void TNetzRegeln::SendeWeisMacht(int runde, int position, int punkte) {
    // The position is an index into both arrays, so a wrong one ends the call before anything is
    // stored or sent.
    if (position < 1 || position > 4) return;
    // Kept here as well as sent, also outside a net game, so that WeisMacht answers for positions
    // whose points this program announced. The line carries the seat instead of the position,
    // because position 1 is the own seat in each program.
    FWeisMachten[position] = {punkte, runde};
    if (T.IstNetzSpiel())
        T.SendenAnAlle(MeldungWort, "WMA" + std::to_string(runde) + "&" +
                                        std::to_string(T.PositionSitz[position]) + "&" +
                                        std::to_string(punkte));
}

TNetzWeisWert TNetzRegeln::WeisHoehe(int position) const {
    return position >= 1 && position <= 4 ? FWeisHoehen[position] : TNetzWeisWert{};
}

TNetzWeisWert TNetzRegeln::WeisMacht(int position) const {
    return position >= 1 && position <= 4 ? FWeisMachten[position] : TNetzWeisWert{};
}

const std::vector<int>& TNetzRegeln::WeisKarten(int position) const {
    // One lasting empty list, so that the returned reference stays valid for a wrong position too.
    static const std::vector<int> kKeine;
    return position >= 1 && position <= 4 ? FWeisKarten[position] : kKeine;
}

bool TNetzRegeln::WeisMarken(int runde, int position, std::vector<int>& karten) const {
    // Position 1 is left out, as its cards are never taken from the line. On false the caller's
    // list stays untouched; true with an empty list means that the seat marked nothing, not that
    // its word is still to come.
    if (position < 2 || position > 4 || FWeisWahlRunde[position] != runde) return false;
    karten = FWeisKarten[position];
    return true;
}

void TNetzRegeln::WeisWortEmpfangen(const NEWmeldtype& m) {
    const std::string wort = m.ARG.substr(0, 3);
    const std::string_view daten = std::string_view(m.ARG).substr(3);
    const int jetzt = U.Runde();
    // A seat's Weis is of the round the table plays (one that arrives while this program still
    // ends the last round is taken too); an older round's is not.
    auto rundeOk = [&](long long r) { return r == jetzt || r == jetzt + 1; };
    // Positions this program plays itself: its own, and on the organiser those without a connected
    // line. No received word may change their Weis.
    auto lokal = [&](int p) { return p == 1 || (T.IstServer() && !T.IstPositionVerbunden(p)); };
    if (wort == "MWK" || wort == "WKA") {
        // Cards of a hand come only from the seat's own line.
        const int p = SenderPosition(m);
        if (p == 0 || lokal(p)) return Abweisen(m, "Sitz");
        std::vector<int> karten;
        if (wort == "MWK") {
            // Each card is two digits, colour 0 to 3 and value 0 to 8, stored as colour * 10 +
            // value: "0317" gives the cards 3 and 17. A single digit left at the end is ignored.
            for (std::size_t i = 0; i + 1 < daten.size(); i += 2) {
                const int f = daten[i] - '0', w = daten[i + 1] - '0';
                // One bad pair refuses the whole word. The cards are still in the local list, so
                // the seat's earlier marks stay as they were.
                if (f < 0 || f > 3 || w < 0 || w > 8) return Abweisen(m, "Karte");
                karten.push_back(f * 10 + w);
            }
        } else {
            const auto f = Felder(daten);
            // Two leading fields, of which only the round is read, then nine groups of colour,
            // value and mark: 29 fields in all.
            if (f.size() < 2 + 27) return Abweisen(m, "Form");
            const long long runde = ZahlOder(f[0], -1);
            if (!rundeOk(runde)) return Abweisen(m, "Runde");
            // One "WKA" a round for each seat. A "WSH" of 0 sets this stamp too, so cards arriving
            // after it are refused. "MWK" has no such check, and a later one replaces the marks.
            if (FWeisKartenRunde[p] >= runde) return Abweisen(m, "zweite Weiskarten");
            for (std::size_t i = 2; i + 2 < 2 + 27; i += 3) {
                const long long farbe = ZahlOder(f[i], -1), wert = ZahlOder(f[i + 1], -1);
                // A group without a valid card is skipped as an empty place and does not refuse
                // the message. Of the valid ones only those marked "1" are kept, so 1, 4, "1"
                // gives card 14.
                if (farbe < 0 || farbe > 3 || wert < 0 || wert > 8) continue;
                if (f[i + 2] == "1") karten.push_back(static_cast<int>(farbe * 10 + wert));
            }
            FWeisKartenRunde[p] = static_cast<int>(runde);
        }
        FWeisKarten[p] = std::move(karten);
        // The marks of "MWK" are of the round the seat plays: the last one dealt, which this
        // program may not yet play.
        FWeisWahlRunde[p] = wort == "MWK" ? std::max(jetzt, U.DealRunde()) : FWeisKartenRunde[p];
        // Called last, so that the game finds the new cards and their round if it asks for them
        // now.
        U.WeisKartenEmpfangen(p);
        return;
    }
    const auto f = Felder(daten);
    if (f.size() < 3) return Abweisen(m, "Form");
    const long long runde = ZahlOder(f[0], -1), sitz = ZahlOder(f[1], -1), wert = ZahlOder(f[2], -1);
    // A seat speaks for itself, and the organiser may speak for any seat, since it plays those
    // without a line.
    if (!IstSitz(sitz) || (m.V != sitz && m.V != TTcp::ServerSitz)) return Abweisen(m, "Sitz");
    const int p = T.SitzPosition[sitz];
    if (p < 1 || p > 4 || lokal(p)) return Abweisen(m, "Position");
    if (!rundeOk(runde)) return Abweisen(m, "Runde");
    if (wert < 0 || wert > 10000) return Abweisen(m, "Wert");
    const int r = static_cast<int>(runde), w = static_cast<int>(wert);
    // What the game does with the points may fail: the word is then logged under its own tag.
    const auto weitergeben = [&](int punkte) {
        // The new stamp is stored before this call. An error in the game is therefore logged
        // without ending the receiver, and the same word sent again is still refused as a second
        // one.
        try {
            U.WeisMachtEmpfangen(p, punkte, r);
        } catch (const std::exception&) {
            U.FehlerLoggen(wort == "WSH" ? "SetzeWeisHoehe" : "SetzeWeisMacht");
        }
    };
    if (wort == "WSH") {
        // Stamps only move forward: after a height for round 4, another for round 4 or 3 is
        // refused and one for round 5 is taken.
        if (FWeisHoehen[p].Runde >= r) return Abweisen(m, "zweite Weishöhe");
        FWeisHoehen[p] = {w, r};
        if (w == 0) {
            // No Weis shown: the seat's announced points and marked cards of the round go.
            FWeisMachten[p] = {0, r};
            FWeisKarten[p].clear();
            // The stamps are set along with the clearing, so that a late "WKA" or "WMA" of this
            // round cannot bring the Weis back. A height above 0 is only stored; the game hears of
            // the points through "WMA".
            FWeisKartenRunde[p] = r;
            FWeisWahlRunde[p] = r;
            weitergeben(0);
        }
        return;
    }
    if (FWeisMachten[p].Runde >= r) return Abweisen(m, "zweiter Weis");
    FWeisMachten[p] = {w, r};
    weitergeben(w);
}

// ---------------------------------------------------------------------------- Sidi Barrani

namespace {

// Seat digit, round parity, seat, points, trump, doubled, Misère, bid number and a Slalom's first
// direction, "&" after each field.
std::string SidiGebotFelder(int sitz, const TNetzSidiGebot& g, bool gedoppelt) {
    // Seat 3 bidding 100 on trump 2 as bid 4 of round 5, undoubled, without Misère and direction,
    // gives "313&100&2&0&0&4&0&". Receivers read the first two digits apart; the third starts the
    // fields, so the points are field 1.
    return std::to_string(sitz) + std::to_string(Paritaet(g.Runde)) + std::to_string(sitz) + "&" +
           std::to_string(g.Punkte) + "&" + std::to_string(g.Trumpf) + "&" + (gedoppelt ? "1" : "0") + "&" +
           (g.Misere ? "1" : "0") + "&" + std::to_string(g.Nr) + "&" + std::to_string(g.Richtung) + "&";
}

}  // namespace

void TNetzRegeln::SendeSidiGebot(const TNetzSidiGebot& g) {
    if (!T.IstNetzSpiel() || g.Position < 1 || g.Position > 4) return;
    const int sitz = T.PositionSitz[g.Position];
    if (!IstSitz(sitz)) return;
    const std::string text = SidiGebotFelder(sitz, g, false);
    // A client's part ends here: its bid reaches the other seats only when the organiser sends it
    // out.
    if (!T.IstServer()) return T.Senden(TTcp::ServerSitz, MeldungSidiGebot, text);
    U.InfoKanalSenden("Sidi SendeDenSidiTrumpfAnAlleClients " + text + " D=0", 0);
    T.SendenAnAlle(MeldungSidiGebotVerteilt, text);
    // The next bid counts once every client has this one (in a bidding opened on all four).
    if (FSidiBietRunde != g.Runde) return;
    FSidiWartetNr = g.Nr;
    FSidiBestaetigt.fill(false);
    // Runs the check once even if no client answers: with seats 2 to 4 all unconnected the next
    // number is released at once. The wait must be set up before this call.
    SidiGebotBestaetigen(TTcp::ServerSitz);
}

void TNetzRegeln::SidiGebotEmpfangen(const NEWmeldtype& m) {
    // A seat's bid goes to the organiser from the seat's own line; the evaluated bids come to
    // the clients from the organiser's.
    const bool anOrganisator = m.M == MeldungSidiGebot;
    // Raw bids are for the organiser and distributed ones for clients; either kind at the wrong
    // end is refused.
    if (anOrganisator != T.IstServer()) return Abweisen(m, "Rolle");
    if (m.ARG.size() < 3) return Abweisen(m, "Form");
    const int sitz = m.ARG[0] - '0', paritaet = m.ARG[1] - '0';
    if (!IstSitz(sitz) || (anOrganisator ? m.V != sitz : m.V != TTcp::ServerSitz)) return Abweisen(m, "Sitz");
    // The round by its parity: the one the table plays, or the next one for a program still
    // ending the last (the link delivers in order, so an older round's bid came before).
    if (paritaet != 0 && paritaet != 1) return Abweisen(m, "Runde");
    // While the table plays round 6, parity 0 stands for round 6 and parity 1 for round 7.
    const int jetzt = U.Runde() + (paritaet == Paritaet(U.Runde()) ? 0 : 1);
    const auto f = Felder(std::string_view(m.ARG).substr(2));
    // Six fields are required; the seventh, the direction, may be missing and is then 0.
    if (f.size() < 6) return Abweisen(m, "Form");
    const int p = T.SitzPosition[sitz];
    if (p < 1 || p > 4) return Abweisen(m, "Position");
    TNetzSidiGebot g;
    g.Position = p;
    g.Runde = jetzt;
    g.Punkte = static_cast<int>(ZahlOder(f[1], -1));
    g.Trumpf = static_cast<int>(ZahlOder(f[2], -1));
    g.Misere = f[4] == "1";
    g.Nr = static_cast<int>(ZahlOder(f[5], -1));
    g.Richtung = f.size() > 6 ? static_cast<int>(ZahlOder(f[6], 0)) : 0;
    if (g.Nr < 0 || g.Punkte < 0 || g.Punkte > 1000 || g.Trumpf < 0 || g.Trumpf > 18)
        return Abweisen(m, "Gebot");
    // The bids lie in 64 slots by number, so bids 3 and 67 share slot 3. The slot alone proves
    // nothing: round and number must be compared as well.
    auto& fach = FSidiGebote[static_cast<std::size_t>(g.Nr % 64)];
    // The slot shows a bid still waiting. One already fetched has left its slot, so the last
    // number taken in the round refuses it and any lower one.
    if ((fach && fach->Runde == g.Runde && fach->Nr == g.Nr) ||
        (FSidiGenommen.first == g.Runde && FSidiGenommen.second >= g.Nr))
        return Abweisen(m, "zweites Gebot");
    fach = g;
    // A client confirms the organiser's verdict.
    // (With the bid number: the line does not send a message twice in a row.)
    if (!anOrganisator && FSidiBietRunde == g.Runde)
        T.Senden(TTcp::ServerSitz, MeldungSidiGebotErhalten, std::to_string(g.Nr));
}

std::optional<TNetzSidiGebot> TNetzRegeln::SidiGebot(int runde, int nr, int position) {
    // A negative number would give a negative remainder and so an index outside the slots.
    if (nr < 0) return std::nullopt;
    auto& fach = FSidiGebote[static_cast<std::size_t>(nr % 64)];
    if (!fach || fach->Runde != runde || fach->Nr != nr) return std::nullopt;
    std::optional<TNetzSidiGebot> g;
    // The swap empties the slot, so a bid is handed out once, and one from the wrong position is
    // gone as well.
    g.swap(fach);
    // Here FSidiGenommen is not moved on, so the bid of the right seat with this same number can
    // still be taken.
    if (g->Position != position) {
        ++Abgewiesen;
        U.InfoKanalSenden("Sidi Gebot ignoriert: nicht am Gebot P=" + std::to_string(g->Position) +
                              " N=" + std::to_string(nr),
                          140);
        return std::nullopt;
    }
    FSidiGenommen = {runde, nr};
    return g;
}

void TNetzRegeln::SendeSidiDoppeln(int runde, int position) {
    if (!T.IstNetzSpiel() || position < 1 || position > 4) return;
    T.SendenAnAlle(MeldungWort,
                   "SX2" + std::to_string(runde) + "&" + std::to_string(T.PositionSitz[position]) + "&");
}

void TNetzRegeln::SidiDoppelnEmpfangen(const NEWmeldtype& m) {
    const auto f = Felder(std::string_view(m.ARG).substr(3));
    if (f.size() < 2) return Abweisen(m, "Form");
    const long long runde = ZahlOder(f[0], -1), sitz = ZahlOder(f[1], -1);
    if (!IstSitz(sitz) || (m.V != sitz && m.V != TTcp::ServerSitz)) return Abweisen(m, "Sitz");
    const int p = T.SitzPosition[sitz];
    // A double for a position this program plays itself is not taken from the line, as with the
    // Weis.
    if (p < 1 || p > 4 || p == 1 || (T.IstServer() && !T.IstPositionVerbunden(p)))
        return Abweisen(m, "Position");
    // Stricter than the Weis words: a double for the coming round is refused, too.
    if (runde != U.Runde()) return Abweisen(m, "Runde");
    // The game takes a double only from an opponent of an undoubled contract in the first trick.
    if (!U.SidiDoppelnEmpfangen(p)) Abweisen(m, "Doppeln");
}

}  // namespace duzo::network

// ---------------------------------------------------------------------------- Sidi Barrani flow

namespace duzo::network {

int TNetzRegeln::SidiRunde(char paritaet) const {
    // -1 stands for no round, and callers refuse the message on it. Otherwise the result is the
    // round played now or the next one.
    if (paritaet != '0' && paritaet != '1') return -1;
    const int jetzt = U.Runde();
    return jetzt + (paritaet - '0' == Paritaet(jetzt) ? 0 : 1);
}

void TNetzRegeln::SendeSidiFensterOffen(int runde) {
    if (!T.IstNetzSpiel()) return;
    // Index 1 is the own window. The organiser's may be the last one missing, so it checks at
    // once, while a client waits for the start message.
    FSidiFensterRunde[1] = runde;
    T.SendenAnAlle(MeldungSidiFensterOffen, std::to_string(Paritaet(runde)));
    if (T.IstServer()) SidiFensterPruefen();
}

void TNetzRegeln::SidiFensterPruefen() {
    const int runde = FSidiFensterRunde[1];
    // Called again at each window message; the second test keeps a bidding that is already open
    // from being started anew and its bid number set back to 0.
    if (runde < 0 || FSidiBietRunde == runde) return;
    // A seat without a line bids on the organiser's program: its window is the organiser's.
    for (int p = 2; p <= 4; ++p)
        if (FSidiFensterRunde[p] != runde && T.IstPositionVerbunden(p)) return;
    // The state is complete before the start goes out, with the contract slot of this parity
    // emptied of the round two before.
    FSidiBietRunde = runde;
    FSidiGebotNr = 0;
    FSidiWartetNr = -1;
    FSidiKontrakt[static_cast<std::size_t>(Paritaet(runde))] = {};
    T.SendenAnAlle(MeldungSidiBietenStart, std::to_string(runde));
}

bool TNetzRegeln::SidiBietenOffen(int runde) const {
    return runde >= 0 && FSidiBietRunde == runde;
}

int TNetzRegeln::SidiGebotNr(int runde) const {
    // -1 tells the game that no bid is due in this round.
    return SidiBietenOffen(runde) ? FSidiGebotNr : -1;
}

void TNetzRegeln::SidiGebotBestaetigen(int sitz) {
    if (IstSitz(sitz)) FSidiBestaetigt[static_cast<std::size_t>(sitz)] = true;
    // With no bid waiting, a late confirmation changes nothing.
    if (FSidiWartetNr < 0) return;
    // Connected seats hold the bidding until they confirm; a seat without a line does not.
    for (int s = 2; s <= 4; ++s)
        if (!FSidiBestaetigt[static_cast<std::size_t>(s)] && T.IstPositionVerbunden(T.SitzPosition[s]))
            return;
    // After bid 3 is confirmed the number becomes 4. Clearing the wait and the marks makes sure
    // that the number is sent once and that old confirmations do not count for the next bid.
    FSidiGebotNr = FSidiWartetNr + 1;
    FSidiWartetNr = -1;
    FSidiBestaetigt.fill(false);
    T.SendenAnAlle(MeldungSidiGebotNr, std::to_string(FSidiGebotNr));
}

void TNetzRegeln::SendeSidiKontrakt(const TNetzSidiGebot& k, bool gedoppelt, int doppler) {
    if (!T.IstNetzSpiel() || !T.IstServer() || k.Position < 1 || k.Position > 4) return;
    // The bidding is over: confirmations still on their way must not release another number.
    FSidiWartetNr = -1;
    // A doubler outside 1 to 4 means nobody doubled, and the message is left out.
    if (doppler >= 1 && doppler <= 4)
        T.SendenAnAlle(MeldungSidiDoppler, std::to_string(T.PositionSitz[doppler]));
    T.SendenAnAlle(MeldungSidiAusspieler, std::to_string(T.PositionSitz[k.Position]));
    const std::string text = SidiGebotFelder(T.PositionSitz[k.Position], k, gedoppelt);
    U.InfoKanalSenden("Sidi SendeDenSidiTrumpfAnAlleClients " + text + " D=1", 0);
    T.SendenAnAlle(MeldungSidiKontrakt, text);
}

void TNetzRegeln::SendeSidiRundenTrumpf(int runde, int trumpf) {
    if (!T.IstNetzSpiel() || !T.IstServer()) return;
    (void)runde;
    // The round is not sent: a client files the trump under the round it plays itself.
    T.SendenAnAlle(MeldungSidiTrumpf, std::to_string(trumpf));
}

std::optional<TNetzSidiKontrakt> TNetzRegeln::SidiKontrakt(int runde) {
    const auto c = static_cast<std::size_t>(Paritaet(runde));
    const TNetzSidiKontrakt& k = FSidiKontrakt[c];
    // Complete only with the contract, the declarer and the round's trump, which come in separate
    // messages. Rounds 5 and 7 share slot 1, so the stored round must match as well.
    if (!FSidiKontraktDa[c] || !FSidiDeclarerDa[c] || FSidiKontraktGenommen[c] || k.Runde != runde ||
        k.RundenTrumpf < 0)
        return std::nullopt;
    // Handed out once; the next start of bidding in this slot lifts the mark.
    FSidiKontraktGenommen[c] = true;
    return k;
}

void TNetzRegeln::SidiNeuGebenStarten(int runde) {
    if (!T.IstNetzSpiel() || !T.IstServer()) return;
    FSidiWartetNr = -1;
    FSidiNeuRunde = runde;
    FSidiNeuBereit.fill(false);
    FSidiNeuBereit[TTcp::ServerSitz] = true;
    // The windows must open again after a new deal, and without a bidding round set the same round
    // can be started a second time.
    FSidiFensterRunde.fill(-1);
    FSidiBietRunde = -1;
    T.SendenAnAlle(MeldungSidiNeuVerteilt, std::to_string(runde));
    // Needed when no other seat is connected: no answer would come to set off the check.
    SidiNeuGebenPruefen();
}

void TNetzRegeln::SidiNeuGebenPruefen() {
    if (FSidiNeuRunde < 0) return;
    // Waits for the connected seats only, and runs again at each answer.
    for (int s = 2; s <= 4; ++s)
        if (!FSidiNeuBereit[static_cast<std::size_t>(s)] && T.IstPositionVerbunden(T.SitzPosition[s])) return;
    FSidiNeuAnzeigen = FSidiNeuRunde;
    // Ends the wait, so the release goes out once and a later answer is refused.
    FSidiNeuRunde = -1;
    T.SendenAnAlle(MeldungSidiNeuGeben, std::to_string(FSidiNeuAnzeigen));
}

bool TNetzRegeln::SidiNeuGebenAnzeigen(int runde) {
    // True once for each release: the note is cleared as it is read, so the game shows a new deal
    // a single time.
    if (runde < 0 || FSidiNeuAnzeigen != runde) return false;
    FSidiNeuAnzeigen = -1;
    return true;
}

void TNetzRegeln::SidiAblaufEmpfangen(const NEWmeldtype& m) {
    // Three kinds of message follow: a window opening from any other seat, answers that only the
    // organiser takes, and the referee's words that only clients take.
    const bool vonClient = m.M == MeldungSidiNeuBereit || m.M == MeldungSidiGebotErhalten;
    if (m.M == MeldungSidiFensterOffen) {
        // Each seat tells of its own window.
        const int p = SenderPosition(m);
        const int runde = m.ARG.empty() ? -1 : SidiRunde(m.ARG[0]);
        // Below 2 covers both a sender without a position and the own seat, whose window is set
        // only by this program.
        if (p < 2 || runde < 0) return Abweisen(m, p < 2 ? "Sitz" : "Runde");
        FSidiFensterRunde[static_cast<std::size_t>(p)] = runde;
        if (T.IstServer()) SidiFensterPruefen();
        return;
    }
    if (vonClient) {
        // The seats' answers go to the organiser from their own lines.
        if (!T.IstServer() || !IstSitz(m.V) || m.V == TTcp::ServerSitz) return Abweisen(m, "Rolle");
        if (m.M == MeldungSidiGebotErhalten) {
            if (FSidiWartetNr < 0) return Abweisen(m, "keine Bestätigung erwartet");
            return SidiGebotBestaetigen(m.V);
        }
        if (FSidiNeuRunde < 0) return Abweisen(m, "kein Neugeben");
        FSidiNeuBereit[static_cast<std::size_t>(m.V)] = true;
        return SidiNeuGebenPruefen();
    }
    // The rest is the referee's word: only from the organiser's line.
    if (!VomOrganisator(m)) return;
    const int jetzt = U.Runde();
    // The slot of the round this program plays now; the referee's messages below write into it.
    auto& k = FSidiKontrakt[static_cast<std::size_t>(Paritaet(jetzt))];
    auto position = [&]() -> int {
        const long long s = ZahlOder(m.ARG, -1);
        return IstSitz(s) ? T.SitzPosition[static_cast<std::size_t>(s)] : 0;
    };
    switch (m.M) {
        case MeldungSidiBietenStart:
            // The organiser's start vouches for the windows, so a client does not check them
            // itself.
            FSidiFensterRunde.fill(jetzt);
            FSidiBietRunde = jetzt;
            FSidiGebotNr = 0;
            // Round 8 uses the slot of round 6: without this reset and the three flags below,
            // parts of the old contract would pass as the new one.
            k = {};
            k.Runde = jetzt;
            FSidiKontraktDa[static_cast<std::size_t>(Paritaet(jetzt))] = false;
            FSidiDeclarerDa[static_cast<std::size_t>(Paritaet(jetzt))] = false;
            FSidiKontraktGenommen[static_cast<std::size_t>(Paritaet(jetzt))] = false;
            return;
        case MeldungSidiGebotNr: {
            if (FSidiBietRunde != jetzt) return Abweisen(m, "Runde");
            const long long nr = ZahlOder(m.ARG, -1);
            // An unusable number becomes -1, which SidiGebotNr reports just like a closed bidding.
            FSidiGebotNr = nr < 0 || nr > 1000 ? -1 : static_cast<int>(nr);
            return;
        }
        case MeldungSidiDoppler:
        case MeldungSidiAusspieler: {
            const int p = position();
            if (p < 1 || p > 4 || FSidiBietRunde != jetzt) return Abweisen(m, "Sitz");
            if (m.M == MeldungSidiDoppler) {
                k.Doppler = p;
                k.Gedoppelt = true;
            } else {
                k.Declarer = p;
                FSidiDeclarerDa[static_cast<std::size_t>(Paritaet(jetzt))] = true;
            }
            return;
        }
        case MeldungSidiKontrakt: {
            const int runde = m.ARG.size() < 3 ? -1 : SidiRunde(m.ARG[1]);
            // The fields are split before the length is judged below, and the min keeps substr
            // from throwing on a text shorter than two characters.
            const auto f = Felder(std::string_view(m.ARG).substr(std::min<std::size_t>(2, m.ARG.size())));
            if (runde != jetzt || FSidiBietRunde != jetzt || f.size() < 6 || !IstSitz(m.ARG[0] - '0'))
                return Abweisen(m, "Form");
            const long long punkte = ZahlOder(f[1], -1), trumpf = ZahlOder(f[2], -1);
            if (punkte < 0 || punkte > 1000 || trumpf < 0 || trumpf > 18) return Abweisen(m, "Gebot");
            k.Runde = runde;
            k.Punkte = static_cast<int>(punkte);
            k.Trumpf = static_cast<int>(trumpf);
            // The doubler's message comes before the contract, so a doubling it has already noted
            // must survive a "0" here.
            k.Gedoppelt = k.Gedoppelt || f[3] == "1";
            k.Misere = f[4] == "1";
            FSidiKontraktDa[static_cast<std::size_t>(Paritaet(jetzt))] = true;
            U.InfoKanalSenden("SetzeDefSidiTrumpf " + m.ARG, 125);
            return;
        }
        case MeldungSidiTrumpf: {
            const long long t = ZahlOder(m.ARG, -1);
            if (t < 0 || t > 18) return Abweisen(m, "Trumpf");
            k.RundenTrumpf = static_cast<int>(t);
            return;
        }
        case MeldungSidiNeuVerteilt:
            // Window and bidding are closed before the answer goes out, so that the old bidding
            // has ended here when the organiser counts this seat as ready.
            FSidiFensterRunde.fill(-1);
            FSidiBietRunde = -1;
            T.Senden(TTcp::ServerSitz, MeldungSidiNeuBereit, std::to_string(jetzt));
            return;
        case MeldungSidiNeuGeben:
            // Only noted here; the game picks it up through SidiNeuGebenAnzeigen.
            FSidiNeuAnzeigen = jetzt;
            return;
        default:
            return;
    }
}

}  // namespace duzo::network
