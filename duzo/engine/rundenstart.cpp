// The first round of a game, the start of play of a dealt round, and the next round.
#include <algorithm>
#include <cstdint>
#include <string>

#include "common/texte.h"
#include "duzo/engine/geben.h"
#include "duzo/engine/spielarten/arten.h"
#include "duzo/engine/tisch.h"
#include "duzo/engine/zufall.h"

namespace duzo {

namespace {
// Rows are the suit missing from a hand of exactly three suits (0..3), or 4 for other hands;
// columns are the trump 0..4, or 5 for other values. Each string lists the suits from left to
// right. In the last row the trump suit 0..3 stands first, for example "KHSE" for trump 2.
const char* const SortierFolge[5][6] = {
    {"SEK", "SEK", "KES", "SEK", "SEK", "HSEK"},      {"SHK", "SHK", "KHS", "SHK", "SHK", "HSEK"},
    {"HSE", "ESH", "HSE", "HSE", "HSE", "HSEK"},      {"HKE", "EKH", "HKE", "HKE", "HKE", "HSEK"},
    {"HSEK", "ESHK", "KHSE", "SHKE", "HSEK", "HSEK"},
};
}  // namespace

// The higher the value, the further left the card goes. With no missing suit and trump 1 the
// string is "ESHK": suit 3 is 'S' at position 1 and gives 5000 - 2000 = 3000, suit 0 is 'H' at
// position 2 and gives 2000. The suits stay apart only while the rank part added below is smaller
// than 1000.
int KartenSortierWert(const TKarte& karte, int fehlendeFarbe, int trumpf, const std::string& ordnung) {
    const int zeile = fehlendeFarbe >= 0 && fehlendeFarbe <= 3 ? fehlendeFarbe : 4;
    const int spalte = trumpf >= 0 && trumpf <= 4 ? trumpf : 5;
    const std::string folge = SortierFolge[zeile][spalte];
    // The mask keeps the index within the four letters even for a card whose suit field holds no
    // real suit.
    const char buchstabe = "HEKS"[karte.Farbe & 3];
    const std::size_t pos = folge.find(buchstabe);
    // A suit that is not in the string gets 5000 and so lands in front of the listed suits, whose
    // base values run from 4000 down to 1000.
    int wert = 5000 - 1000 * (pos == std::string::npos ? 0 : static_cast<int>(pos) + 1);
    // "AS6" puts high ranks first and "N6AS" low ones: rank 8 adds 8 in the first and 2 in the
    // second. Any other setting, including the default "MACHT" of HaendeOrdnen, goes by the card's
    // strength entry for its own suit.
    if (ordnung == "AS6")
        wert += karte.Wert;
    else if (ordnung == "N6AS")
        wert += 10 - karte.Wert;
    else
        wert += karte.Staerke[karte.Farbe & 3];
    return wert;
}

// Sorts every hand for the display: suits by the table of the trump mode, ranks by the chosen order.
void TTisch::HaendeOrdnen(TSpielSituation& spiel) {
    const std::string ordnung = Programm().EinstellungLesen("Einstellungen", "Ordnung").value_or("MACHT");
    for (int sitz = 4; sitz >= 1; --sitz) {
        Feld<TKarte, 1, 9>& hand = spiel.Hand[sitz];
        bool vorhanden[4] = {false, false, false, false};
        for (const TKarte& k : hand)
            if (IstFarbe(k.Farbe)) vorhanden[k.Farbe] = true;
        // `fehlend` ends as the last suit not found, which means something only when a single suit
        // is missing. A hand with suits 0 and 2 leaves fehlend = 3 and anzahl = 2, so the check
        // after the loop puts it back to 4, the row for hands without one clear gap.
        int fehlend = 4, anzahl = 0;
        for (int f = 0; f <= 3; ++f)
            if (vorhanden[f])
                ++anzahl;
            else
                fehlend = f;
        if (anzahl != 3) fehlend = 4;
        // The sort is descending, and being stable it leaves cards of equal value in the order
        // they had before.
        std::stable_sort(hand.begin(), hand.end(), [&](const TKarte& a, const TKarte& b) {
            return KartenSortierWert(a, fehlend, spiel.Trumpf, ordnung) >
                   KartenSortierWert(b, fehlend, spiel.Trumpf, ordnung);
        });
    }
}

// Seat 1's hand is sorted before his eyes; `nurNeuZeichnen` (the sort-order menu) leaves the round's
// start untouched.
void TTisch::KartenOrdnen(bool nurNeuZeichnen) {
    if (!nurNeuZeichnen) {
        // A new round: no bid discs, no card the human marked ahead, no played marks.
        if (auto* anzeige = Anzeige()) anzeige->GeboteLoeschen();
        for (int sitz = 1; sitz <= 4; ++sitz) {
            VorgemerkteKarten[sitz].Farbe = leer;
            for (TKarte& k : Spiel.Hand[sitz]) k.Gespielt = 0;
        }
        VorgemerktFuerStich = 0;
    }
    // The copy is taken before sorting because the animation needs both the old and the new order
    // of the hand.
    const Feld<TKarte, 1, 9> vorher = Spiel.Hand[1];
    HaendeOrdnen(Spiel);
    if (auto* anzeige = Anzeige()) anzeige->HandOrdnenAnimieren(vorher, Spiel.Hand[1]);
    if (!nurNeuZeichnen) {
        // This mode gets a redrawn status line instead of a start text. In the others an empty
        // text leaves the status box as it is.
        if (Modus == MisereMolotow) {
            if (auto* anzeige = Anzeige()) anzeige->StatusZeileZeichnen();
        } else if (const std::string text = RundenStartText(); !text.empty()) {
            SetzeStatusBox(text);
        }
        // The snapshot is taken after sorting and after the played marks are cleared, so it holds
        // the ordered, unplayed hands. Sorting again in the middle of a round must not overwrite
        // it with a partly played state.
        RundenStart[0] = Spiel;
    }
    // Sorting has moved cards to other slots, so the index is built again before the hand is
    // redrawn.
    KartenIndexAufbauen(Spiel);
    if (auto* anzeige = Anzeige()) anzeige->HandNeuZeichnen();
}

namespace {
// A deal on a copy: no log, no settings, no peer, no clock.
class TStilleGeberUmgebung : public TFreieGeberUmgebung {
  public:
    void ZufallAusUhr() override {}
};
}  // namespace

// Deals round Runde + 1 into `aus` with a dealer of its own, leaving the live record, the live
// dealer and its context alone. A refusal by the first check leaves `aus` untouched; once the
// trial deal has begun, `aus` is overwritten even if the result is false.
bool TTisch::NaechsteRundeVorhersagen(TSpielSituation& aus) {
    const int runde = Runde + 1;
    TKartenverteilungen& v = Geber.Verteilungen;
    // The forecast needs a deal already generated for exactly the next round. A networked table, a
    // replay text, a repeated game or another kind of distribution rules it out.
    if (Link().IstNetzSpiel() || v.LetzteErzeugtRunde != runde || v.LetzteErzeugt.empty() ||
        !v.ReplayText.empty() || v.DiesesSpielWiederholen || GeberUmgebung().KartenverteilungsArt() != 0)
        return false;
    TStilleGeberUmgebung still;
    TKartenGeber geber(still);
    geber.Verteilungen.LetzteErzeugt = v.LetzteErzeugt;
    geber.Verteilungen.LetzteErzeugtRunde = runde;
    geber.Verteilungen.RundenTextSetzen(runde, v.RundenText(runde));
    TRegeln regeln = RegelnAktuell();
    regeln.Runde = runde;
    // Worked on as a copy because dealing can change the context: Geben reads Spielmodus back from
    // it afterwards.
    TGebenKontext kontext = GebenKontext;
    GebenKontextAuffrischen(kontext);
    // The game's own sequence goes on as if nothing was dealt.
    const ZufallsStartwertMerken gesichert;
    aus = Spiel;
    // The next dealer is worked out by the same expression as in weiterspielen. The two must stay
    // alike, or the forecast is dealt for a different seat than the real round.
    if (!geber.Kartenmischen(aus, regeln, kontext,
                             Art().NaechsterGeber(*this, NaechsterSpieler(Spiel.Geber))))
        return false;
    // The same ordering and indexing that KartenOrdnen gives the live record, so both can be
    // compared slot by slot.
    HaendeOrdnen(aus);
    KartenIndexAufbauen(aus);
    return true;
}

// Gives the status box text for the start of a round, or an empty string when there is nothing to
// announce. A turned-up trump card takes precedence over the texts of the modes.
std::string TTisch::RundenStartText() {
    // Without a valid dealer seat 4 is assumed. The next seat wraps round: dealer 2 gives 3,
    // dealer 4 gives 1, which is the human's seat.
    const int geber = IstSitz(Spiel.Geber) ? Spiel.Geber : 4;
    const int naechster = geber % 4 + 1;
    if (Spiel.Trumpfkarte.Gespielt && IstGueltigeKarte(Spiel.Trumpfkarte)) {
        std::string t = geber == 1 ? "Trumpf liegt bei Ihnen (" : "Trumpf liegt bei " + Name(geber) + " (";
        t += TrumpfName(Spiel.Trumpfkarte.Farbe) + " " + RangName(Spiel.Trumpfkarte.Wert) + ").";
        return t + (geber == 4 ? " Sie werden die erste Karte spielen."
                               : " " + Name(naechster) + " wird ausspielen.");
    }
    if (Modus == Sticheansagen) {
        if (Link().IstNetzSpiel()) return {};
        std::string t = geber == 1 ? "Sie haben die Karten verteilt. "
                                   : "Bieten !  " + Name(geber) + " hat die Karten ausgeteilt.";
        return t + (naechster == 1 ? " Sie fangen an mit Bieten !"
                                   : " " + Name(naechster) + " beginnt mit dem Bieten.");
    }
    std::string t;
    if (Modus == Molotow)
        t = "Molotow";
    else if (Modus == Handjass)
        t = "Handjass";
    else if (Modus == Schellenjass)
        t = "Schellenjass";
    else if (Modus == WenigerMehr)
        t = "Am wenigsten oder am meisten, aber nicht über 99 ! Viel Glück !";
    else
        return {};
    // These modes name the seat that is on turn in the record, not the dealer's neighbour as the
    // texts above do.
    return t + (Spiel.AmZug == 1 ? " - Sie sind am Ausspiel !" : " Am Ausspiel : " + Name(Spiel.AmZug));
}

// Tells whether play may start. Without a display, or when it does not show the deal, there is
// nothing to wait for; otherwise the time runs from GebenTick, which Geben sets right after
// dealing.
bool TTisch::AusteilenGewartet() {
    if (!Anzeige() || !Anzeige()->AusteilenZeigen()) return true;
    const bool lang =
        Spiel.Geber == 1 && (Modus == Differenzler || Modus == Schiltenober || Modus == Handjass);
    return Programm().TickZahl() - GebenTick >= (lang ? 2000u : 1500u);
}

// Ends the deal: the hands are put in order first, then the kind of game may take over by
// returning true from NachDemAusteilen. Only if it does not is the state chosen here, with the
// KartenGeordnet stage in between when melds are allowed.
void TTisch::AusteilenAbschliessen() {
    if (Spiel.Trumpfkarte.Farbe <= 3 && Spiel.Geber == 1) NimmVomTisch(9, 5);
    KartenOrdnen();
    // Set before the hook below, so a kind of game that changes the interval there is not
    // overridden.
    Timer1.Interval = 800;
    if (Art().NachDemAusteilen(*this)) return;
    if (Regeln.WeisenErlaubt)
        set_state(106, KartenGeordnet);
    else
        set_state(107, Im_Spiel);
}

// Clears what belongs to a single round, so that no trump, meld or choice data carries over from
// the one before. All four seats take part again.
void TTisch::RundeVorbereiten() {
    for (int s = 1; s <= 4; ++s) SpieltMit[s] = 1;
    Sticheln().RundeVorbereiten(Runde);
    Programm().ExpertenLogLoeschen();
    // The Coiffeur choice data of the round.
    if (Regeln.CoiffeurArt == Coiff1 || Regeln.CoiffeurArt == Coiff2)
        Programm().EinstellungAbschnittLoeschen("Coiffeur_CSTR");
    Diff().DiffTrumpf = leer;
    WeisAnzeigeSumme = 0;
    WeisMarkenGesetzt = false;
    WeisMarken = {};
    WeisKartenBestaetigt = false;
    WeisPunkte = ProSitz<std::int32_t>{};
    GezeigterTrumpf = leer;
}

void TTisch::RundeGegeben() {
    if (Runde >= 2) Wertung.Anz().StandZeichnen(MatchStand, Runde, false);
    // Autoplay goes on with the new round (the window starts it when its menu entry is ticked).
    BefehlPosten(42, 1);
}

// The opponents' names of a new game come from a seed of their own: random, the stored one, or
// a number formed from the dealt cards; at a networked table the deal's seed.
void TTisch::GegnerNamenWaehlen(int art, std::int64_t samen) {
    std::int32_t a = -1;
    if (Link().IstNetzSpiel()) {
        a = static_cast<std::int32_t>(samen);
    } else if (EinstellungBool("Einstellungen", "Gegner zufällig wählen", false)) {
        // The number 0..99999 is stored, so a later game with art 1 can bring back the same names.
        a = Random(100000);
        Programm().EinstellungSchreiben("Einstellungen", "Namen", std::to_string(a));
    } else {
        // Only art 1 reuses the stored number. Other games store -1, so a following game with art
        // 1 finds no number and forms it from the cards.
        if (art == 1)
            a = EinstellungInt("Einstellungen", "Namen", -1);
        else
            Programm().EinstellungSchreiben("Einstellungen", "Namen", "-1");
        if (a < 0) {
            // Each card gives six bits, two of suit and four of rank, shifted by its place and
            // combined by XOR. Suit 2 with rank 5 is 37, and in the first place it counts 37 <<
            // 20. The result stays below 2^26 and is therefore never negative.
            static const int schiebung[8] = {20, 16, 14, 12, 10, 6, 4, 0};
            a = 0;
            for (int i = 0; i < 8; ++i) {
                // With i from 0 to 7 these are slots 1..8 of seat 1. The slot order affects the
                // number, and HButton1Click calls this before KartenOrdnen has sorted the hand.
                const TKarte& k = Spiel.Hand[1 + i / 9][1 + i % 9];
                a ^= ((k.Farbe & 3) << 4 | (k.Wert & 15)) << schiebung[i];
            }
        }
    }
    ZufallsStartwertSetzen(a);
    if (auto* anzeige = Anzeige()) anzeige->SitzNamenZuweisen(*this);
}

// Takes its target as a parameter because it fills both the live context and the copy of
// NaechsteRundeVorhersagen.
void TTisch::GebenKontextAuffrischen(TGebenKontext& k) {
    k.Spielmodus = Spielmodus;
    k.NetzTisch = Link().IstNetzSpiel();
    // A table without a network counts as its own organiser.
    k.IstOrganisator = !k.NetzTisch || Link().IstServer();
    k.SitzVersatz = SitzVersatz;
    k.NetzSpielNummer = NetzSpielNummer;
    k.ZielrundenAktiv = Schieber().ZielrundenAktiv;
    k.DiffTrumpfRegel = Diff().DiffTrumpfRegel;
    k.DiffZufallsTrumpf = k.NetzTisch ? Link().ZufallsTrumpfVon(Runde) : -1;
    k.TurnierName = TurnierName;
    k.Qualifikationsturnier = Qualifikationsturnier;
    k.TCode = Qualifikationsturnier
                  ? Programm().EinstellungLesen("Qualifikationsturnier", "TCode").value_or("")
                  : "";
    k.SidiArt = Arten.Objekt<TSidiBarrani>(SidiBarrani).SidiArt;
    k.GerechtesSpiel = GerechtesSpiel;
}

// Deals a round into the live record.
bool TTisch::Geben(int geber) {
    GebenKontextAuffrischen(GebenKontext);
    ++MischZaehler;
    // A remembered value above 0 goes before the setting, whose default is 100.
    DenkzeitProKarte =
        DenkzeitProKarteGemerkt > 0 ? DenkzeitProKarteGemerkt : EinstellungInt("TIMING", "ZPRO", 100);
    // The totals before the round: restored at each trick start and by "Ab hier!".
    PunkteSichern();
    MatchStandVorRunde = MatchStand;
    const bool gegeben = Geber.Kartenmischen(Spiel, RegelnAktuell(), GebenKontext, geber);
    // Read only after the shuffle, so the waiting time in AusteilenGewartet does not include the
    // time spent dealing.
    GebenTick = Programm().TickZahl();
    // The dealer may have changed the game mode in the context, so the table takes it over.
    Spielmodus = GebenKontext.Spielmodus;
    KartenGegeben = 1;
    MatchBeendet = 0;
    MatchEntschieden = false;
    TrumpfkarteLiegtBei = 0;
    if (gegeben) {
        if (auto* anzeige = Anzeige()) anzeige->KartenAusteilenAnimieren(Spiel);
        TrumpfkarteAuflegen();
    }
    return gegeben;
}

// Starts a new game: it fixes the seed, deals round 1, chooses the names and leaves the rest to
// the timer. The order matters, since the dealer's seat is drawn from the seed and the names may
// be formed from the dealt cards.
void TTisch::HButton1Click() {
    Online().InfoKanalSenden("Proc HButton1Click BEGIN", 248);
    Runde = 1;
    // A value left from an earlier game could equal the new round number, and weiterspielen would
    // then refuse to go on.
    LetzteFortgesetzteRunde = -1;
    MatchBeginnt();
    Schieber().BestOfSiegeBeiSpielbeginn = Schieber().BestOfSiege;
    WettbewerbsRundenLog.clear();
    int art = Spielmodus == 0 ? 0 : EinstellungInt("Einstellungen", "Rgroup", 0);
    if (StoppuhrAktiv) art = 0;
    std::int64_t samen;
    if (Link().IstNetzSpiel()) {
        samen = NetzSpielNummer;
        SpielNummer = NetzSpielNummer;
    } else if (art == 2) {
        // A deal chosen by hand: its seed comes from a deal code, and no code is asked for yet.
        samen = ZifferncodeZuZahl("");
        SpielNummer = static_cast<std::int32_t>(samen);
    } else if (art == 1) {
        // The number of the previous game is used again as the seed.
        samen = SpielNummer;
    } else {
        // A seed of -25 becomes 15 and -5 becomes 0. Larger numbers lose their last digits until
        // at most nine remain: 2147483647 becomes 214748364, which fits the 32-bit game number.
        samen = ZufallsStartwert();
        // A negative seed becomes positive: −seed − 10, kept at 0 or above.
        if (samen < 0) samen = std::max<std::int64_t>(-samen - 10, 0);
        while (samen > 999999999) samen /= 10;
        SpielNummer = static_cast<std::int32_t>(samen);
    }
    ZufallsStartwertSetzen(static_cast<std::int32_t>(samen));
    TischKartenLeeren();
    set_state(108, Gegeben);
    Dialoge().NamenEingabeVerbergen();
    std::string text;
    if (Spielmodus == 0) text = TurnierName.empty() ? "Turnier" : "Turnier \"" + TurnierName + "\" ";
    text += Art().Titel(*this);
    SetzeStatusBox(text + " - Runde " + std::to_string(Runde));
    // Random seat plus offset, wrapped once: draw 3 with offset 2 gives 6, hence seat 2. A single
    // subtraction is enough for offsets 0..3.
    int geber = Random(4) + SitzVersatz + 1;
    if (geber > 4) geber -= 4;
    if (auto* anzeige = Anzeige()) anzeige->TischNeuZeichnen();
    if (auto* anzeige = Anzeige()) anzeige->StatusZeileZeichnen();
    if (Spielmodus == 0) {
        // Every table of the tournament starts its game from the tournament's name.
        ZufallsStartwertSetzen(common::TextPruefsumme(TurnierName));
        // The seat offset is left out here, so the draw depends on the tournament's name alone.
        // The kind of game can still replace the dealer below.
        geber = Random(4) + 1;
    }
    geber = Art().ErsterGeber(*this, geber);
    Geben(geber);
    GegnerNamenWaehlen(art, samen);
    Art().NachDemGeben(*this);
    if (auto* anzeige = Anzeige()) anzeige->TrumpfZeigen(Spiel.Trumpf);
    // Keeps the state reached after dealing before the ordering state replaces it.
    StatusVorBefehl = TischStatus;
    set_state(109, NachRunde1Ordnen);
    Online().InfoKanalSenden("Timer starten", 249);
    Timer1.Interval = 100;
    Timer1Ein();
    Online().InfoKanalSenden("Proc HButton1Click END", 250);
}

// KartenOrdnen, called through AusteilenAbschliessen, has already built the index; it is built
// once more after the kind of game has run its own start.
void TTisch::RundeStarten() {
    AusteilenAbschliessen();
    RundenStartZeit = Programm().TickZahl();
    Art().SpielphaseStarten(*this);
    KartenIndexAufbauen(Spiel);
    Timer1Ein();
}

void TTisch::RundeFortsetzen() {
    RundeStarten();
}

// Moves on to the next round: state, round number, dealer, cards, then the timer for the ordering
// stage.
void TTisch::weiterspielen() {
    // The state check stops a nested call, the round check a second advance from the same round.
    // Advancing from round 3 sets the marker to 3 and Runde to 4, so the call after round 4
    // passes.
    if (TischStatus == proc_weiterspielen || Runde == LetzteFortgesetzteRunde) return;
    // Collects step marks for the error log. An exception thrown in Geben is logged with s=01349.
    std::string schritt = "0";
    try {
        schritt += "1";
        set_state(114, proc_weiterspielen);
        Programm().InfoPufferAnfuegen("weiterspielen");
        schritt += "3";
        LetzteFortgesetzteRunde = Runde;
        if (auto* anzeige = Anzeige()) anzeige->TischNeuZeichnen();
        aktualisiere_tab();
        ++Runde;
        ZufallsStartwertSetzen(0);
        TischKartenLeeren();
        schritt += "4";
        if (auto* anzeige = Anzeige()) anzeige->StatusZeileZeichnen();
        const int geber = Art().NaechsterGeber(*this, NaechsterSpieler(Spiel.Geber));
        schritt += "9";
        Geben(geber);
        KartenTempo = 0;
        schritt += "10";
        Art().NachDemGeben(*this);
        schritt += "11";
        if (auto* anzeige = Anzeige()) anzeige->TrumpfZeigen(Spiel.Trumpf);
        StatusVorBefehl = TischStatus;
        schritt += "12";
        set_state(115, NachRunde2PlOrdnen);
        Timer1.Interval = 100;
        Timer1Ein();
    } catch (const std::exception& e) {
        Programm().FehlerLoggen("weiterspielen s=" + schritt + " " + e.what());
    }
}

// Catches its own exceptions, so a failed redraw does not break off weiterspielen before the round
// number is raised.
void TTisch::aktualisiere_tab() {
    try {
        if (auto* anzeige = Anzeige()) anzeige->WahlbereichWiederherstellen();
    } catch (const std::exception&) {
        Programm().FehlerLoggen("proc aktualisiere_tab");
        SpeicherKnapp = true;
    }
}

void TTisch::StatusZeileLoeschen() {
    if (auto* anzeige = Anzeige()) anzeige->StatusZeileLoeschen();
}

void TTisch::NaechsteRundeAnfordern() {
    BefehlPosten(38, 0);
}

// Gives the seat that is to lead the next game, or 0 when nothing is prescribed. That is so before
// the first win and at a full tie: 2:2 in a best of 4 gives 0, while 1:1 still goes on to the
// choice.
int TTisch::BestOfVorhandWaehlen() {
    if (Schieber().BestOf < 2) return 0;
    const std::int32_t a = Schieber().BestOfSiege[1], b = Schieber().BestOfSiege[2];
    if (a == 0 && b == 0) return 0;
    if (a == b && 2 * a == Schieber().BestOf) return 0;
    // The team that lost the last game leads; which of its two seats the parity of the tick says.
    const bool ungerade = Programm().TickZahl() % 2 == 1;
    if (Schieber().BestOfNaechsteVorhand == 2) return ungerade ? 4 : 2;
    if (Schieber().BestOfNaechsteVorhand == 1) return ungerade ? 3 : 1;
    return 0;
}

void TTisch::NaechstesSpielAnstossen() {
    if (!WeiterAngefordert) return;
    if (TischStatus == WarteAufGeben) {
        // State and request flag are changed before the call, so the same request is not served
        // twice.
        set_state(116, Fertig);
        SetzeWeiterFlag(false);
        weiterspielen();
    } else if (TischStatus == Spiel_beendet && !Online().TurnierServerModus() && !Link().IstNetzSpiel() &&
               !Online().IstOnlineVerbunden()) {
        Dialoge().InfoMeldungMitTitel("Wählen Sie!", "Wählen Sie ein Spiel aus dem Menü Duzo!");
    }
}

}  // namespace duzo
