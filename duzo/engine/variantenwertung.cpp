// What every game kind's round evaluation shares at the table: the result lists, the match end
// with ranks and the named player's results, the round's result display; and the booking of the
// Schieber forms' results and saved hands.
#include <algorithm>
#include <string>
#include <utility>

#include "duzo/engine/r100datei.h"
#include "duzo/engine/ranglisten.h"
#include "duzo/engine/satzdatei.h"
#include "duzo/engine/schieberhaende.h"
#include "duzo/engine/schieberresultate.h"
#include "duzo/engine/tisch.h"
#include "duzo/engine/weis.h"
#include "duzo/engine/wertungszustand.h"

namespace duzo {

// The display object is built at the first call and lives until the program ends, so the returned
// reference stays valid between matches.
TWertungsAnzeige& StandardWertungsAnzeige() {
    static TOhneWertungsFenster anzeige;
    return anzeige;
}

// Puts the scores and flags of a match back to their starting state. MatchGestartet and
// DatenOrdner are not touched here; MatchBeginnt sets the first. The new Sticheln standing is
// built in full before it is assigned, so the old opener can still be read while the rest of that
// standing is reset.
void TWertungsZustand::NeuesMatch() {
    Differenzler = {};
    // The winner of a Sticheln match opens the next one.
    Sticheln = TStichelnStand{.NaechsterEroeffner = Sticheln.NaechsterEroeffner};
    Plusminus = {};
    Verbucht = false;
    GebuchterSlot = 0;
    ResultatGezeigt = false;
    RaufUndRunterGezeigt = false;
    Raenge = {};
    // Neither list holds a real place until MatchResultatVerbuchen fills them;
    // RundenResultatZeigen then hands both on for comparison.
    AlteRaenge = NeueRaenge = TWerte{{-1, -1, -1, -1}};
    Schlussresultat.clear();
}

namespace {
// The caller ids of set_state at a match end: offline tournament, other play modes.
std::pair<int, int> EndeAufrufer(spielart art) {
    // RundeAbschliessen takes the first id for Spielmodus 0 and the second otherwise: a finished
    // Differenzler match gives 160 or 161. Kinds without a case, MisereMolotow among them, use 148
    // for both.
    switch (art) {
        case Differenzler:
            return {160, 161};
        case Sticheansagen:
            return {162, 163};
        case WenigerMehr:
            return {158, 159};
        case Schiltenober:
            return {140, 141};
        case Schaufeldame:
            return {142, 143};
        case Schellenjass:
            return {144, 145};
        case Guggitaler:
            return {154, 155};
        case GuggitalerTutti:
            return {156, 157};
        case Handjass:
            return {146, 147};
        case Molotow:
            return {149, 150};
        default:
            return {148, 148};
    }
}

// Relies on the order of the values in spielart: those before Replay have results, and
// MisereMolotow is admitted by name. A kind placed after Replay stays out of the bookings until it
// is named here too.
bool IstErgebnisArt(spielart art) {
    return art < Replay || art == MisereMolotow;
}
}  // namespace

TNamen TTisch::SitzNamen() {
    TNamen namen;
    for (int s = 1; s <= 4; ++s) namen[s] = Name(s);
    return namen;
}

// Opens the booking of a match: MatchGestartet must be true for MatchResultatVerbuchen to write
// anything to the result files, and that method clears it again once the result is in.
void TTisch::MatchBeginnt() {
    if (!Art().Info().EroeffnerBleibt) Wertung.Sticheln.NaechsterEroeffner = 0;
    Wertung.MatchGestartet = true;
    Wertung.Verbucht = false;
    Wertung.GebuchterSlot = 0;
    Wertung.RaufUndRunterGezeigt = false;
    // Results are reserved just for Spielmodus 1 with a data folder. The slot from
    // RangVierVormerken is kept in GebuchterSlot so that R100Verbuchen gets it at the match end; 0
    // means none was reserved. The kind's own ErgebnisVormerken also runs for kinds that
    // IstErgebnisArt turns down.
    if (Spielmodus != 1 || Wertung.DatenOrdner.empty()) return;
    const std::string name = ErgebnisName(Name(1));
    if (IstErgebnisArt(Modus))
        Wertung.GebuchterSlot = RangVierVormerken(Wertung.DatenOrdner / "r100.res", name, Modus, JetztUtc());
    Art().ErgebnisVormerken(*this, name);
}

// Books a finished Schieber game. CAN_WRITE works as a permit for one booking: a missing key
// counts as false, and the permit is withdrawn before the files are touched, so a second call, or
// one after a failed write, books nothing until the permit is given anew.
void TTisch::SchieberErgebnisBuchen(bool coiffeur) {
    if (Wertung.DatenOrdner.empty() || !EinstellungBool("Intern", "CAN_WRITE", false)) return;
    // One result per game.
    Programm().EinstellungSchreiben("Intern", "CAN_WRITE", "0");
    Programm().EinstellungSchreiben("Intern", "IST_COIF", coiffeur ? "1" : "0");
    TNamen namen = SitzNamen();
    namen[1] = ErgebnisName(namen[1]);
    // The results and both rankings' texts go on the deinstall list before they are written.
    for (const char* datei : {"R100_Schieber.txt", "R100_Schieber_C.txt"})
        Programm().DeinstallDateiMerken((Wertung.DatenOrdner / datei).string());
    Programm().DeinstallDateiMerken(SchieberResultatDatei(Wertung.DatenOrdner, coiffeur).string());
    SchieberErgebnisseEintragen(SchieberResultatDatei(Wertung.DatenOrdner, coiffeur), namen, MatchStand,
                                JetztUtc());
    // SL_KORR is passed in as it stands and set to 1 when the renewal returns true, so later calls
    // pass true.
    if (SchieberRanglistenErneuern(Wertung.DatenOrdner, EinstellungBool("Intern", "SL_KORR", false),
                                   DatumZeitText(JetztLokal()).substr(0, 10)))
        Programm().EinstellungSchreiben("Intern", "SL_KORR", "1");
}

// Collects what the saving of the hands needs into one order. The two callbacks hold this table's
// pointer, so the order must not outlive the table.
void TTisch::SchieberHaendeSpeichern() {
    if (Wertung.DatenOrdner.empty()) return;
    THaendeAuftrag a;
    a.Ordner = Wertung.DatenOrdner;
    a.Spieler = ErgebnisName(Name(1));
    a.Coiffeur = Regeln.CoiffeurArt != Kein;
    // A Coiffeur game takes its rating text from the settings, empty when the key is missing; the
    // other forms build it from the multipliers in the rules.
    a.Bewertung = a.Coiffeur ? Programm().EinstellungLesen("Coiffeur", "Temp").value_or("")
                             : SchieberBewertungsText(Regeln.SchieberBewertung, false);
    a.Multiplikatoren = Regeln.SchieberBewertung;
    // With the stopwatch running the deal counts as random whatever Rgroup says; without it,
    // Rgroup must be 0, which is also its default.
    a.ZufallsVerteilung = !StoppuhrAktiv ? EinstellungInt("Einstellungen", "Rgroup", 0) == 0 : true;
    a.Modus = Modus;
    a.FehlerLoggen = [this](const std::string& text) { Programm().FehlerLoggen(text); };
    a.DateiMerken = [this](const std::filesystem::path& datei) {
        Programm().DeinstallDateiMerken(datei.string());
    };
    AlveraSchieberSpeichernPruefen(Spiel, a);
}

// Stores the round under keys of seat and round, so seat 2 in round 5 becomes "2_5";
// VerlaufslistenUebernehmen reads the same form back. The settings use the seat number as it is,
// whereas the game-code lines carry the seat mapped by SitzGespiegeltIndex. Keep the two
// numberings apart when changing either.
void TTisch::ResultatListenSchreiben(const TRundenWertung& w) {
    const std::string r = std::to_string(Runde);
    for (int i = 1; i <= 4; ++i) {
        const std::string k = std::to_string(i) + "_" + r;
        Programm().EinstellungSchreiben("TListe", k, w.Texte[i]);
        Programm().EinstellungSchreiben("PListe", k, std::to_string(w.Werte[i]));
        Programm().EinstellungSchreiben("GListe", k, std::to_string(w.Summen[i]));
        const std::string m = std::to_string(SitzGespiegeltIndex(1, i)) + "_" + r + "=";
        Programm().AblaufcodeZeileMerken("TListe_" + m + w.Texte[i]);
        Programm().AblaufcodeZeileMerken("PListe_" + m + std::to_string(w.Werte[i]));
        Programm().AblaufcodeZeileMerken("GListe_" + m + std::to_string(w.Summen[i]));
    }
}

// Copies the entries of round n to the current round: with n = 4 and Runde = 5, "2_4" goes to
// "2_5". Missing entries are replaced by the defaults in the two tables, so the target keys get
// written in any case. Unlike ResultatListenSchreiben it adds no game-code lines.
void TTisch::VerlaufslistenUebernehmen(std::int32_t n) {
    // The texts and points as they stand; the totals and ranks of the graph as numbers.
    static constexpr std::pair<const char*, const char*> texte[] = {
        {"TListe", ""}, {"PListe", "0"}, {"GListe", "0"}};
    static constexpr std::pair<const char*, std::int32_t> zahlen[] = {{"PuVerlauf", 0}, {"RaVerlauf", 1}};
    for (int s = 1; s <= 4; ++s) {
        const std::string von = std::to_string(s) + "_" + std::to_string(n);
        const std::string nach = std::to_string(s) + "_" + std::to_string(Runde);
        for (const auto& [abschnitt, vorgabe] : texte)
            Programm().EinstellungSchreiben(abschnitt, nach,
                                            Programm().EinstellungLesen(abschnitt, von).value_or(vorgabe));
        for (const auto& [abschnitt, vorgabe] : zahlen)
            Programm().EinstellungSchreiben(abschnitt, nach,
                                            std::to_string(EinstellungInt(abschnitt, von, vorgabe)));
    }
}

// Switches the tactic of the seat that came last, between 1 and 2. With ranks 2, 4, 1, 3 the
// position found is 1, hence seat 2, and the key ends in "2". If rank 4 is missing or shared,
// nothing changes. A missing setting counts as 1 and so becomes 2; a value other than 1 becomes 1.
void TTisch::TaktikWechseln(const char* schluessel, const TWerte& summen, bool hoeherGewinnt) {
    if (Link().IstNetzSpiel() || Spielmodus == 0) return;
    const TWerte raenge = RaengeBerechnen(summen, hoeherGewinnt);
    if (std::count(raenge.begin(), raenge.end(), 4) != 1) return;
    const int letzter = static_cast<int>(std::find(raenge.begin(), raenge.end(), 4) - raenge.begin()) + 1;
    const std::string k = schluessel + std::to_string(letzter);
    Programm().EinstellungSchreiben("Taktik", k, EinstellungInt("Taktik", k, 1) == 1 ? "2" : "1");
}

// Works in two stages. Ranks, the result for the link and the closing message come for any mode
// but 0; the result files follow for Spielmodus 1 alone, and need a started match and a data
// folder.
void TTisch::MatchResultatVerbuchen(spielart art, const TWerte& summen, bool hoeherGewinnt) {
    if (Spielmodus == 0 || !IstErgebnisArt(art)) return;
    Wertung.Raenge = RaengeBerechnen(summen, hoeherGewinnt);
    Link().SchreibeTurnierResultat(summen, Wertung.Raenge);
    Programm().TurnierspielDateienLoeschen();
    if (art == Differenzler) Spieler().DiffTaktikLernen(Wertung.Raenge);
    const TNamen namen = SitzNamen();
    Wertung.Schlussresultat = SchlussresultatText(namen, Wertung.Raenge);
    if (!Wertung.Schlussresultat.empty() && !BModeAktiv)
        Dialoge().InfoMeldungMitTitel(std::string("Schlussresultat ") + SpielName[art],
                                      Wertung.Schlussresultat);
    if (Spielmodus != 1 || !Wertung.MatchGestartet || Wertung.DatenOrdner.empty()) return;
    try {
        // The old places are read before the new result is booked and the rankings are made, since
        // they are to be compared with the new ones.
        Wertung.AlteRaenge = EinzelRaengeLesen(Wertung.DatenOrdner / "einzel.res", namen, art);
        R100Verbuchen(Wertung.DatenOrdner / "r100.res", namen, Wertung.Raenge, art, Wertung.GebuchterSlot,
                      JetztUtc());
        // Set as soon as the result is in r100.res: if a ranking fails afterwards, the error is
        // logged and a repeated call does not book the match twice. If the booking itself throws,
        // MatchGestartet stays true.
        Wertung.Verbucht = true;
        Wertung.MatchGestartet = false;
        TRanglistenAuftrag auftrag;
        auftrag.Ordner = Wertung.DatenOrdner;
        auftrag.Produkt = Wertung.Produkt;
        auftrag.Jetzt = JetztLokal();
        auftrag.Namen = namen;
        auftrag.Markieren = true;
        auftrag.AktArt = art;
        GesamtwertungErstellen(auftrag);
        Wertung.NeueRaenge = EinzelwertungErstellen(auftrag).Raenge;
    } catch (const std::exception& e) {
        Programm().FehlerLoggen(std::string("Rangliste ") + e.what());
    }
}

// Shows the result of a round once; RundeAbschliessen clears the mark for the next one. It reads
// TischStatus, so the state of a finished match must be set before the call.
void TTisch::RundenResultatZeigen() {
    if (Wertung.ResultatGezeigt) return;
    Wertung.ResultatGezeigt = true;
    Wertung.Anz().StandZeichnen(MatchStand, Runde, false);
    bool verlauf = false, gezeigt = false;
    if (!Online().TurnierServerModus() && EinstellungBool("Anzeige", "Resultatzeigen", true))
        gezeigt = Wertung.Anz().ResultatFensterZeigen(*this, verlauf);
    if (verlauf) {
        Wertung.Anz().VerlaufZeigen();
    } else if (gezeigt && TischStatus != Spiel_beendet) {
        // The current state is saved before set_state replaces it. This waiting state is entered
        // just when the result window was shown, did not ask for the history, and the match goes
        // on.
        StatusVorBefehl = TischStatus;
        set_state(139, WeiterSpielenClicken);
        Timer1.Interval = 100;
        Timer1Ein();
    }
    if (TischStatus == Spiel_beendet) {
        if (Spielmodus == 1 && IstErgebnisArt(Modus) && !Wertung.RaufUndRunterGezeigt) {
            // Marked before the window opens, so a further call during or after it does not show
            // the changes of place again in this match.
            Wertung.RaufUndRunterGezeigt = true;
            Wertung.Anz().RaufUndRunterZeigen(*this, Wertung.AlteRaenge, Wertung.NeueRaenge);
        }
        Wertung.Anz().StandZeichnen(MatchStand, Runde, true);
    }
}

// Closes a round in a fixed order: standing and lists first, then the match end with its state and
// bookings, then the display, which depends on both. Pass nullptr for festeRaenge to have the
// ranks computed from the totals.
void TTisch::RundeAbschliessen(const TRundenWertung& w, const TWerte* festeRaenge,
                               const std::string& festeMeldung) {
    const TRegeln& regeln = RegelnAktuell();
    Wertung.ResultatGezeigt = false;
    MatchStand = w.Summen;
    if (!w.Status.empty()) SetzeStatusBox(w.Status);
    ResultatListenSchreiben(w);
    // The offline tournament decides the match end by its own rule.
    const bool ende = Spielmodus == 0 ? IstSpielZuEnde(Modus, MatchStand, Runde, regeln) : w.MatchEnde;
    if (ende) {
        const auto [turnierId, sonstId] = EndeAufrufer(Modus);
        set_state(Spielmodus == 0 ? turnierId : sonstId, Spiel_beendet);
        MatchBeendet = 1;
        Programm().AblaufcodeZeileMerken("SpielBeendet=1");
        if (Spielmodus != 0) {
            // Ranks given by the caller stand as they are, with his message as the final result.
            // This way does not pass through MatchResultatVerbuchen, so no ranking is made.
            if (festeRaenge) {
                Wertung.Raenge = *festeRaenge;
                Wertung.Schlussresultat = festeMeldung;
                Link().SchreibeTurnierResultat(MatchStand, *festeRaenge);
                Programm().TurnierspielDateienLoeschen();
                if (!BModeAktiv) Dialoge().InfoMeldung(festeMeldung);
            } else {
                MatchResultatVerbuchen(Modus, MatchStand, w.HoeherGewinnt);
            }
        }
    }
    RundenResultatZeigen();
    // The tournament's evaluation waits until the round's result has been shown.
    if (ende && Spielmodus == 0) TurnierRundeAuswerten(MatchStand);
    // A competition match of Differenzler, Sticheln or Misère Molotow: its round is rated now.
    if (ende && WettbewerbsSpiel &&
        (Modus == Differenzler || Modus == Sticheansagen || Modus == MisereMolotow))
        Wertung.Anz().WettbewerbsRundeBeendet(MatchStand);
}

}  // namespace duzo
