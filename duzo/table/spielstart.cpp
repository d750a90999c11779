/*
 * Starts a game of the chosen kind, from the menu, from the competition or on the organiser's
 * word. Starten finds the kind's row in the table, checks whether this program may choose, ends
 * the running game, and then prepares the options, sets the kind's values, resets the table and
 * copies the options into its rules. The option record O carries the values between these steps,
 * so their order matters. Board games take a shorter path. Both paths end in
 * GewaehltesSpielStarten, which fills the scoring rules and logs the start options.
 */
#include "duzo/table/spielstart.h"

#include "duzo/engine/coiffeurjass.h"
#include "duzo/engine/schieberhaende.h"
#include "duzo/engine/tisch.h"
#include "duzo/table/fenstertitel.h"
#include "duzo/table/persschieber.h"

namespace duzo::table {

// The one list that ties a kind to its menu entry, its table mode and the number sent between
// programs. Several rows share a mode, AlveraSchieber above all, so a mode does not identify a
// row; look rows up by kind or number.
const std::vector<TStartEintrag>& StartTabelle() {
    using A = TStartArt;
    // Built once at the first call and kept until the program ends. The lookups below return
    // pointers and references into it, so it must not be copied or changed later.
    static const std::vector<TStartEintrag> t = {
        {A::Differenzler, "Differenzler1", "Differenzler1Click", Differenzler, 1, false, true},
        {A::OffenerDifferenzler, "OffenerDifferenzler1", "OffenerDifferenzler1Click", Differenzler, 26, false,
         false},
        {A::Sticheln, "Sticheansagen1", "Sticheansagen1Click", Sticheansagen, 2, false, true},
        {A::Plusminus, "WenigerMehr1", "WenigerMehr1Click", WenigerMehr, 3, false, false},
        {A::Guggitaler, "Guggitaler1", "Guggitaler1Click", Guggitaler, 4, false, false},
        {A::TotalGuggitaler, "TotalGuggitaler2", "TotalGuggitaler2Click", GuggitalerTutti, 6, false, false},
        {A::Schiltenober, "Schiltenoberjass1", "Schiltenoberjass1Click", Schiltenober, 7, false, false},
        {A::Schaufeldame, "Schaufeldamejass1", "Schaufeldamejass1Click", Schaufeldame, 8, false, false},
        {A::Molotow, "Molotow1", "Molotow1Click", Molotow, 9, false, false},
        {A::Schellenjass, "Schellenjass1", "Schellenjass1Click", Schellenjass, 10, false, false},
        {A::Handjass21, "N21er1", "N21er1Click", Handjass, 12, false, false},
        {A::Handjass26, "N26er1", "N26er1Click", Handjass, 14, false, false},
        {A::EinfacherSchieber, "Einfacher1", "Einfacher1Click", AlveraSchieber, 11, true, false},
        {A::TurnierSchieber, "urnier2", "urnier2Click", AlveraSchieber, 28, true, false},
        {A::GerechterSchieber, "Gerechter1", "Gerechter1Click", AlveraSchieber, 45, true, false},
        {A::SchieberOhneWeisen, "ohneWeisen1", "ohneWeisen1Click", AlveraSchieber, 37, true, false},
        {A::AlveraSchieber, "AlveraSchieber1", "AlveraSchieber1Click", AlveraSchieber, 15, true, false},
        {A::CoiffeurSchieber, "CoiffeurSchieber1", "Quoifaire1Click", AlveraSchieber, 21, false, false},
        {A::Coiffeurjass, "Coiffeurjass1", "Coiffeurjass1Click", AlveraSchieber, 22, false, false},
        {A::TurnierCoiffeur, "Turniercoiffeur1", "Turniercoiffeur1Click", AlveraSchieber, 27, false, false},
        {A::MisereEinzeln, "Einzeln1", "Einzeln1Click", MisereMolotow, 29, false, true},
        {A::MisereTeam, "eam1", "eam1Click", MisereMolotow, 30, false, false},
        {A::SidiMitMisere, "SidiBarranimitMisere1", "SidiBarraniStarten", SidiBarrani, 23, false, false},
        {A::SidiOhneMisere, "SidiBarraniohneMisere1", "SidiBarraniBasicStarten", SidiBarrani, 24, false,
         false},
        {A::SidiTurnier, "SidiBarraniTurniermodus1", "TurnierSidiBarraniStarten", SidiBarrani, 25, false,
         false},
        {A::Halma, "Sternhalma2", "Sternhalma2Click", Sternhalma, 38, false, true},
        {A::FuenfGewinnt, "Fuenfgewinnt1", "Fuenfgewinnt1Click", FuenfGewinnt, 39, false, true},
        {A::Muehle, "Muehle1", "Muehle1Click", Muehle, 40, false, true},
    };
    return t;
}

// Returns null for a number without a row, which ServerWahl logs and refuses.
const TStartEintrag* StartEintragZuNummer(int nummer) {
    if (nummer == 41) nummer = 38;  // the second number of Halma
    for (const auto& e : StartTabelle())
        if (e.Nummer == nummer) return &e;
    return nullptr;
}

// A kind missing from the table falls back to the first row, the Differenzler, so a new kind needs
// its row before it can be started.
const TStartEintrag& StartEintragZu(TStartArt art) {
    for (const auto& e : StartTabelle())
        if (e.Art == art) return e;
    return StartTabelle().front();
}

bool TSpielStart::Org() const {
    return Tisch.Link().IstServer();
}
bool TSpielStart::Netz() const {
    return Tisch.Link().IstNetzSpiel();
}

// The start is marked as coming from the table. This is what lets a client past the check in
// Verweigert, which would refuse the same choice from its own menu.
bool TSpielStart::ServerWahl(int nummer) {
    const TStartEintrag* e = StartEintragZuNummer(nummer);
    if (!e) {
        Tisch.Programm().FehlerLoggen("ServerWaehltSpiel unbekannt n=" + std::to_string(nummer));
        return false;
    }
    return Starten(e->Art, TAusloeser::Tisch);
}

// Two reasons to refuse: a competition start of a kind not allowed there, and a client at a
// networked table choosing for itself. Offline and for the organiser the second never applies.
bool TSpielStart::Verweigert(const TStartEintrag& e, TAusloeser a) {
    if (a == TAusloeser::Wettbewerb && !e.WettbewerbErlaubt) return true;
    return Netz() && !Org() && a != TAusloeser::Tisch;
}

void TSpielStart::SpielwahlVerweigern() {
    std::string text = "Sie spielen via Internet.\n";
    // Seat 1 is taken as the organiser's seat. With no name known there, the general wording is
    // used.
    const std::string& organisator = Sitze.Namen[1];
    if (!organisator.empty())
        text += organisator + " bestimmt, welches Spiel gespielt wird.";
    else
        text +=
            "Sie haben das Spiel nicht organisiert und können deshalb\nnicht wählen, welche Jassvariante "
            "gespielt "
            "wird.";
    Tisch.Dialoge().InfoMeldung(text);
}

// Only the organiser gives out game numbers. The number goes to the clients before the seating is
// settled, and callers announce the kind only after this returns.
void TSpielStart::SpielwahlFestlegen(bool bestOf) {
    if (!Org()) return;
    ++Tisch.NetzSpielNummer;
    // Keeps the number within 1 to 999: after 999 comes 1 again, and a zero or negative value is
    // also brought back to 1.
    if (Tisch.NetzSpielNummer >= 1000 || Tisch.NetzSpielNummer <= 0) Tisch.NetzSpielNummer = 1;
    D.SendeNetzSpielNummer(Tisch.NetzSpielNummer);
    D.SitzordnungFestlegen(bestOf);
}

namespace {

// The enumeration names of the game kinds, as the info channel names them.
const char* ModusName(int m) {
    // Indexed by the numeric mode, so the order must match the enumeration. A mode added in the
    // middle shifts the names behind it, and a number outside the list gives "?".
    static const char* const kNamen[22] = {
        "Differenzler", "Sticheansagen", "WenigerMehr",     "Guggitaler",     "GuggitalerTutti",
        "Schiltenober", "Schaufeldame",  "Molotow",         "Schellenjass",   "Handjass",
        "Replay",       "KeinSpiel",     "TurnierSchieber", "AlveraSchieber", "MomentanLeer",
        "SidiBarrani",  "MisereMolotow", "LeeresSpiel",     "Sternhalma",     "FuenfGewinnt",
        "Muehle",       "ModusBeiStart"};
    return m >= 0 && m < 22 ? kNamen[m] : "?";
}

// Herz and Ecken always count once; a is for Kreuz and Schaufel, b for obenabe and undenufe, c for
// the two slaloms. The call with 2, 3, 4 makes Kreuz double, obenabe triple and a slalom fourfold.
// Modes not named here end at 0.
void Vielfach(TSpielOptionen& o, int a, int b, int c) {
    o.TrumpfVielfach.fill(0);
    o.TrumpfVielfach[Herz] = o.TrumpfVielfach[Ecken] = 1;
    o.TrumpfVielfach[Kreuz] = o.TrumpfVielfach[Schaufel] = a;
    o.TrumpfVielfach[obenabe] = o.TrumpfVielfach[undenufe] = b;
    o.TrumpfVielfach[obeslalom] = o.TrumpfVielfach[undeslalom] = c;
}

void VierFarben(TSpielOptionen& o) {
    o.TrumpfVielfach.fill(0);
    // Relies on the four suits lying next to each other in the enumeration, from Herz to Schaufel.
    for (int f = Herz; f <= Schaufel; ++f) o.TrumpfVielfach[f] = 1;
}

// The Coiffeur rows of the form: the organiser's multipliers at a networked table, else the
// settings'. A client without them keeps what it had. [Coiffeur] Temp takes the valuation text of
// the rows played with: the hand records and the trump makers' statistics are named by it.
void CoiffeurVielfach(TTisch& tisch, TSpielOptionen& o, TCoiffeurTyp form, bool client) {
    if (client) {
        const std::string internet = tisch.Programm().EinstellungLesen("Coiffeur", "Internet").value_or("");
        if (internet.empty()) {
            tisch.Dialoge().FehlerMeldung("Kann Coiffeurdaten nicht lesen.");
        } else {
            // The text under Internet holds the organiser's multipliers for a client; the client's
            // own rows are not read on this path.
            const TTrumpfVielfach v = VielfachAusInternet(internet);
            std::copy(v.begin(), v.end(), o.TrumpfVielfach.begin());
        }
    } else {
        // The two forms keep their rows in different sections, CoiffeurDuzo for Coiff2 and
        // Coiffeur for the other. CoiffeurDatenSenden reads with the same choice, so the organiser
        // plays the rows it sent.
        const TTrumpfVielfach v = VielfachLaden(
            form,
            tisch.Programm().EinstellungLesen(form == Coiff2 ? "CoiffeurDuzo" : "Coiffeur", "Vielfach"));
        std::copy(v.begin(), v.end(), o.TrumpfVielfach.begin());
    }
    tisch.Programm().EinstellungSchreiben("Coiffeur", "Temp",
                                          SchieberBewertungsText(o.TrumpfVielfach.data(), form == Coiff2));
}

bool IstCoiffeur(TStartArt a) {
    return a == TStartArt::CoiffeurSchieber || a == TStartArt::Coiffeurjass ||
           a == TStartArt::TurnierCoiffeur;
}

// Tests the kind and not the mode, because the Coiffeur kinds run under the mode AlveraSchieber as
// well.
bool IstSchieberArt(TStartArt a) {
    return a == TStartArt::EinfacherSchieber || a == TStartArt::TurnierSchieber ||
           a == TStartArt::GerechterSchieber || a == TStartArt::SchieberOhneWeisen ||
           a == TStartArt::AlveraSchieber;
}

bool IstSidi(TStartArt a) {
    return a == TStartArt::SidiMitMisere || a == TStartArt::SidiOhneMisere || a == TStartArt::SidiTurnier;
}

}  // namespace

// The organiser's Coiffeur rows go to the clients before they start the game: one multiplier
// digit per trump mode, the eight suits and directions of the Coiffeur-Schieber, every mode of the
// Coiffeurjass (its Tutti, 3x3, Riesenslalom and Misère rows lie beyond the eighth).
void TSpielStart::CoiffeurDatenSenden(TCoiffeurTyp form) {
    const TTrumpfVielfach v = VielfachLaden(
        form, Tisch.Programm().EinstellungLesen(form == Coiff2 ? "CoiffeurDuzo" : "Coiffeur", "Vielfach"));
    const std::size_t modi = form == Coiff2 ? v.size() : 8;
    std::string text;
    // One character per mode, so the position alone tells which mode a digit belongs to:
    // multipliers 1, 1, 2, 2 begin the text "1122".
    for (std::size_t f = 0; f < modi; ++f) text += std::to_string(v[f] % 10);
    Tisch.Programm().AblaufcodeZeileMerken("Coiffeurdaten=" + text);
    D.SendeCoiffeurDaten(text);
}

// The kind's preparation up to the organiser's lock: options read and agreed for the table.
void TSpielStart::Vorbereiten(const TStartEintrag& e, TAusloeser a, bool angebot) {
    using A = TStartArt;
    const bool org = Org(), netz = Netz(), off = !netz;
    // True where the own settings decide: for the organiser and offline. A client is left out and
    // keeps what it received.
    const bool ohneTisch = org || off;
    O.Weisenerlaubt = 0;
    auto expressWeisAktiv = [&] { O.ExpressWeisen = Lader.Einstellung("Allgemein", "ExpressWeis", true); };
    // The closing step for the organiser: game number and seating first, then the announcement of
    // the kind. Cases that send options call it last, so that the clients have the options before
    // they are told to start.
    auto sperren = [&](bool bestOf) {
        if (org) {
            SpielwahlFestlegen(bestOf);
            D.ServerWaehltSpiel(e.Nummer);
        }
    };
    switch (e.Art) {
        case A::Differenzler:
            O.Bonusregel = 0;
            if (ohneTisch) Lader.DiffModusLaden();
            sperren(false);
            break;
        case A::OffenerDifferenzler:
            if (netz) O.DiffTaktik = 1;
            if (ohneTisch) {
                Lader.DiffModusLaden();
                // In a tournament game the two values are fixed, and neither the settings nor the
                // player is asked.
                if (O.TurnierSpielNummer > 0) {
                    O.DiffGanzOffen = 0;
                    O.Bonusregel = 1;
                } else {
                    // The question appears only if the setting is on, since && stops at the first
                    // false. A no hides the opponents' points for this game and leaves the setting
                    // as it is.
                    O.DiffGanzOffen =
                        Lader.Einstellung("Einstellungen", "OffDiffGegnerPunkte", false) &&
                        Tisch.Dialoge().FrageJaNein("Sollen erspielten Punkte der Gegner angezeigt werden?",
                                                    "Offener Differenzler", true);
                    O.Bonusregel = Lader.Einstellung("Einstellungen", "OffDiffGenau", false);
                }
            }
            sperren(false);
            break;
        case A::Sticheln:
            // A client works out for itself whether some program is too old for the rules. An
            // unreadable version counts as -1 and switches them off too; with no version known the
            // lowest build is INT_MAX and they stay.
            if (netz && !org && TiefsteBuildAmTisch(Sitze) < 1804) O.Sticheln0Regel = O.StichelnXRegel = 0;
            if (ohneTisch) Lader.StichelnRegelnLaden();
            sperren(false);
            break;
        case A::Plusminus:
            // Written out without sperren because the target has to be stored and sent between the
            // seating and the announcement.
            if (org) {
                SpielwahlFestlegen(false);
                const auto wert = Tisch.Programm().EinstellungLesen("Einstellungen", "Plusminus Sieg mit");
                // A stored target without digits or below 1 (a dialog closed by its title bar) is the
                // kind's default.
                int zielWert = ZiffernWert(wert ? *wert : "7", 7);
                if (zielWert < 1) zielWert = 7;
                const std::string ziel = std::to_string(zielWert);
                Tisch.Programm().EinstellungSchreiben("Einstellungen", "PlusMinusInternet", ziel);
                D.SendePlusminusInternet(ziel);
                D.ServerWaehltSpiel(e.Nummer);
            }
            break;
        case A::Guggitaler:
            if (netz && !org && TiefsteBuildAmTisch(Sitze) < 1804) O.GuggiAusspielRegel = 0;
            if (ohneTisch) Lader.GuggiAusspielRegelLaden();
            sperren(false);
            break;
        case A::Schellenjass:
            // A client enters neither branch and keeps the value it has. In a tournament game the
            // ban is off whatever the own setting says.
            if (org) {
                O.SchellenVerbotStich1 = O.TurnierSpielNummer > 0
                                             ? 0
                                             : Lader.Einstellung("Allgemein", "SchellenVerbotStich1", false);
                D.SendeSchellenVerbot(O.SchellenVerbotStich1);
            } else if (off) {
                O.SchellenVerbotStich1 = Lader.Einstellung("Allgemein", "SchellenVerbotStich1", false);
            }
            sperren(false);
            break;
        case A::Handjass21:
        case A::Handjass26:
            // Called for clients too, unlike the loaders above: it has a branch of its own that
            // takes over the organiser's copies.
            Lader.HandjassRegelnLaden();
            if (off) expressWeisAktiv();
            sperren(false);
            break;
        case A::EinfacherSchieber:
            O.Teamspiel = 1;
            // The organiser's best-of count is not loaded here but in GewaehltesSpielStarten,
            // after the game has been set up.
            if (org) SpielwahlFestlegen(true);
            if (off) Lader.BestOfLaden();
            if (org) D.ServerWaehltSpiel(e.Nummer);
            break;
        case A::TurnierSchieber:
        case A::GerechterSchieber:
        case A::SchieberOhneWeisen:
        case A::AlveraSchieber:
            O.Teamspiel = 1;
            if (org)
                SpielwahlFestlegen(true);
            else
                Lader.BestOfSetzen(O.SchieberBestOfEmpfangen);
            // Runs after BestOfSetzen, so that offline the own setting can replace the count last
            // received from an organiser.
            if (off) {
                Lader.BestOfLaden();
                expressWeisAktiv();
            }
            if (e.Art == A::GerechterSchieber) {
                // The answer to the competition offer, which Starten obtained before the old game
                // was ended. It also decides whether the stopwatch is reset and kept running.
                O.Wettbewerbsmodus = angebot;
                if (angebot) Tisch.Programm().Stoppuhr("RESET");
                O.GerechterSchieber = 1;
                // The table deals rounds 7 to 12 from the first six and, in the competition, times
                // the human's thinking.
                Tisch.GerechtesSpiel = true;
                Tisch.StoppuhrAktiv = angebot;
            }
            if (org) D.ServerWaehltSpiel(e.Nummer);
            break;
        case A::MisereEinzeln:
        case A::MisereTeam: {
            const bool team = e.Art == A::MisereTeam;
            if (team) O.Teamspiel = 1;
            if (org) {
                SpielwahlFestlegen(false);
                // Left out for a team game in a tournament; there NachIndex sets MoloWeisen
                // itself.
                if (!team || O.TurnierSpielNummer <= 0) Lader.MoloWeisenFestlegen(Tisch.MisMoloWeisen);
                D.ServerWaehltSpiel(e.Nummer);
            }
            // MoloWeisenTisch holds the table's agreement on both sides: the organiser has just
            // written it in MoloWeisenFestlegen, a client has it from the organiser.
            if (netz)
                O.MoloWeisen = O.MoloWeisenTisch;
            else
                O.MoloWeisen = Lader.Einstellung("Allgemein", "MMoloMitHandweis", true);
            // With Weis the express setting decides. Without Weis the value is fixed by the kind,
            // 1 for teams and 0 for single players.
            if (off) {
                if (O.MoloWeisen)
                    expressWeisAktiv();
                else
                    O.ExpressWeisen = team ? 1 : 0;
            }
            break;
        }
        case A::SidiMitMisere:
        case A::SidiOhneMisere:
        case A::SidiTurnier:
            O.Teamspiel = 1;
            // Offline the rules dialog's limit times the human's bids; at a networked table the
            // organiser's message sets it.
            if (ohneTisch) {
                // The tournament mode always bids within 20 seconds.
                const bool turnier = e.Art == A::SidiTurnier;
                const bool an = turnier || Lader.Einstellung("Allgemein", "SidiZeitLimite", false);
                // The seconds are determined even if the limit is switched off, because the
                // message to the clients carries both the switch and the number.
                const std::int32_t sekunden =
                    turnier ? 20
                            : SidiZeitLimiteLesen(
                                  true, Tisch.Programm().EinstellungLesen("Allgemein", "SidiZeitLimiteZeit"));
                // A limit of 0 stands for bidding without one.
                Tisch.Arten.Objekt<TSidiBarrani>(SidiBarrani).ZeitLimite = an ? sekunden : 0;
                // The clients take the organiser's limit before they start the game.
                if (org) D.SendeSidiZeitLimite(an, sekunden);
                // The end rules: the bonus rule leaves the other off.
                if (org) {
                    // Bonus is on if nothing is stored, and the other rule is then not even read.
                    // The text is "SID0&1" for the bonus rule, "SID1&0" for the other and "SID0&0"
                    // for neither.
                    const bool bonus = Lader.Einstellung("Allgemein", "SidiBonusSchlussregel", true);
                    const bool schluss = !bonus && Lader.Einstellung("Allgemein", "SidiSchlussregel", false);
                    D.SendeRegelText(185,
                                     std::string("SID") + (schluss ? "1" : "0") + "&" + (bonus ? "1" : "0"));
                }
            }
            sperren(false);
            break;
        case A::CoiffeurSchieber:
            O.Teamspiel = 1;
            // Has to come before the announcement below, since a client reads its multipliers from
            // the received text as soon as it starts.
            if (org) CoiffeurDatenSenden(Coiff1);
            sperren(false);
            break;
        case A::Coiffeurjass:
        case A::TurnierCoiffeur: {
            O.Teamspiel = 1;
            if (org) CoiffeurDatenSenden(Coiff2);
            // The offline beta notice, once.
            if (off && e.Art == A::Coiffeurjass &&
                Tisch.Programm().EinstellungLesen("Coiff", "Ver").value_or("") != "0.9C") {
                Tisch.Dialoge().InfoMeldung("Coiffeurjass Offline BETA Version V0.9C");
                Tisch.Programm().EinstellungSchreiben("Coiff", "Ver", "0.9C");
            }
            TSchieber& sch = Tisch.Schieber();
            // A fresh record drops the scoring of an earlier Coiffeurjass. The tournament flag is
            // set right after it, because the reset clears that as well.
            sch.CoiffeurjassWertung = TCoiffeurjassWertung{};
            sch.CoiffeurjassWertung.Turnier = e.Art == A::TurnierCoiffeur;
            // Here the time limit and the tournament switches come from the own settings. A client
            // leaves the limit alone and fills the switches from the values it received.
            if (ohneTisch) {
                sch.CoiffeurZeitLimite = CoiffeurZeitLimiteLesen(
                    Lader.Einstellung("Allgemein", "CoiffZeitLimite", false),
                    Tisch.Programm().EinstellungLesen("Allgemein", "CoiffZeitLimiteZeit"));
                if (org) D.SendeRegelText(167, std::to_string(sch.CoiffeurZeitLimite));
                if (e.Art == A::TurnierCoiffeur) {
                    // Called before the three switches are read, so that a change made there
                    // already counts for this game.
                    D.TurnierCoiffeurEinstellungenZeigen();
                    sch.CoiffeurjassWertung.AllesEinfach =
                        Lader.Einstellung("TurnierCoiffeur", "AllesEinfach", true);
                    sch.CoiffeurjassWertung.MatchBonus =
                        Lader.Einstellung("TurnierCoiffeur", "MatchBonus", true);
                    sch.CoiffeurjassWertung.Runden = Lader.Einstellung("TurnierCoiffeur", "Runden", true);
                    if (org) {
                        const auto& w = sch.CoiffeurjassWertung;
                        // Three digits in the order single valuation, match bonus, rounds: with
                        // only the bonus switched off the text is "101".
                        D.SendeRegelText(86, std::to_string(w.AllesEinfach) + std::to_string(w.MatchBonus) +
                                                 std::to_string(w.Runden));
                    }
                }
            } else if (e.Art == A::TurnierCoiffeur) {
                // A client plays the organiser's tournament rules.
                sch.CoiffeurjassWertung.AllesEinfach = O.TurCoiff1fachEmpfangen != 0;
                sch.CoiffeurjassWertung.MatchBonus = O.TurCoiffMatchBonusEmpfangen != 0;
                sch.CoiffeurjassWertung.Runden = O.TurCoiffRundenEmpfangen != 0;
            }
            sperren(false);
            break;
        }
        // Kinds without start options of their own need only the organiser's lock.
        default:
            sperren(false);
            break;
    }
    (void)a;
}

// The values each kind sets once its Schieber index is known.
void TSpielStart::NachIndex(const TStartEintrag& e) {
    using A = TStartArt;
    // Sets a game without a point target. A positive argument makes the number of rounds the goal
    // instead; with 0 the round goal is switched off and the stored number stays as it was.
    auto ohneZiel = [&](int runden) {
        O.ZielPunkte = INT_MAX;
        Tisch.Schieber().ZielrundenAktiv = runden > 0;
        if (runden > 0) Tisch.Schieber().Zielrunden = runden;
    };
    // Only the Coiffeur start sets a Coiffeur form; every other kind plays without one.
    O.CoiffeurForm = Kein;
    // Clears the leftovers of an earlier Schieber. A personal Schieber puts its name into
    // Hilfstitel again further down.
    if (IstSchieberArt(e.Art) || IstCoiffeur(e.Art)) {
        O.Hilfstitel.clear();
        Tisch.Schieber().SlalomRichtung = leer;
    }
    switch (e.Art) {
        case A::Differenzler:
        case A::OffenerDifferenzler:
            O.AnzRundenDiff = 8;
            O.OffenerDifferenzler = e.Art == A::OffenerDifferenzler;
            break;
        case A::Sticheln: {
            const auto wert = Tisch.Programm().EinstellungLesen("Einstellungen", "Stiche Sieg mit");
            // Three steps in this order: a text without digits gives 50, a value below 1 gives 50,
            // and at a networked table or in the competition 50 replaces any own target. Offline
            // "80" stays 80.
            O.SticheZiel = ZiffernWert(wert ? *wert : "50", 50);
            if (O.SticheZiel < 1) O.SticheZiel = 50;
            if (Netz() || O.WettbewerbAktiv) O.SticheZiel = 50;
            break;
        }
        case A::Handjass21:
        case A::Handjass26:
            // Must precede nothing but the copy in RegelnUebernehmen, which takes these
            // multipliers over for the Handjass mode.
            VierFarben(O);
            O.Weisenerlaubt = O.Stoeckerlaubt = 1;
            O.HandjassZiel = e.Art == A::Handjass21 ? 21 : 26;
            break;
        case A::EinfacherSchieber:
            O.SchieberIndex = 0;
            O.ZielPunkte = 1000;
            Tisch.Schieber().ZielrundenAktiv = false;
            O.Matchbonus = 0;
            O.Weisenerlaubt = O.Stoeckerlaubt = 0;
            VierFarben(O);
            break;
        case A::TurnierSchieber:
        case A::GerechterSchieber:
            O.SchieberIndex = 5;
            // The suits, obenabe and undenufe all count once; the 0 leaves the two slaloms without
            // value.
            Vielfach(O, 1, 1, 0);
            O.Matchbonus = 0;
            O.Weisenerlaubt = O.Stoeckerlaubt = 0;
            ohneZiel(12);
            break;
        case A::SchieberOhneWeisen:
            O.SchieberIndex = 1;
            Vielfach(O, 2, 3, 4);
            O.Matchbonus = 100;
            O.Weisenerlaubt = 0;
            O.Stoeckerlaubt = 1;
            ohneZiel(12);
            break;
        case A::AlveraSchieber:
            // Set only while PersoenlichStarten is running. The branch ends with its own break, so
            // none of the standard values below overwrite the player's definition.
            if (FPers) {
                const TPersSchieber& d = *FPers;
                // Personal definitions are numbered from 2 on, behind the indexes 0 and 1 of the
                // built-in kinds: definition 0 becomes index 2.
                O.SchieberIndex = FPersIndex + 2;
                O.TrumpfVielfach.fill(0);
                // The definition supplies the first eight modes only; the fill before it makes
                // sure the others are 0 and do not keep the last game's factors.
                for (int f = 0; f < 8; ++f) O.TrumpfVielfach[f] = d.Faktor[static_cast<std::size_t>(f)];
                O.Matchbonus = d.MBonus;
                O.Weisenerlaubt = d.Weisen;
                O.Stoeckerlaubt = d.Stoeck;
                Tisch.Schieber().ZielrundenAktiv = d.RadioRunden;
                Tisch.Schieber().Zielrunden = d.AnzahlRunden;
                // If rounds are the goal, 100000 takes the place of the point target.
                O.ZielPunkte = d.RadioRunden ? 100000 : d.Ziel;
                O.Hilfstitel = d.Name;
                break;
            }
            O.SchieberIndex = 1;
            // The same multipliers and match bonus as the kind without Weis; the differences are
            // the Weis itself and a target of 2500 points in place of 12 rounds.
            Vielfach(O, 2, 3, 4);
            O.Matchbonus = 100;
            O.Weisenerlaubt = O.Stoeckerlaubt = 1;
            O.ZielPunkte = 2500;
            Tisch.Schieber().ZielrundenAktiv = false;
            break;
        case A::CoiffeurSchieber:
        case A::Coiffeurjass:
        case A::TurnierCoiffeur: {
            // Every row of both teams open; the rows come from the settings (the organiser's at a
            // networked table).
            const TCoiffeurTyp form = e.Art == A::CoiffeurSchieber ? Coiff1 : Coiff2;
            if (form == Coiff1) Tisch.Programm().EinstellungAbschnittLoeschen("C-Quote");
            O.SchieberIndex = -1;
            O.CoiffeurForm = form;
            Tisch.Schieber().CoiffeurTabelleLeeren();
            // The last argument is true for a client only, so the organiser and an offline player
            // load their own rows.
            CoiffeurVielfach(Tisch, O, form, Netz() && !Org());
            std::string diesesSpiel;
            // Runs after the rows are loaded and joins the first eight multipliers into one text,
            // the rows of this game as opposed to the stored ones.
            for (int f = 0; f < 8; ++f) diesesSpiel += std::to_string(O.TrumpfVielfach[f]);
            Tisch.Programm().EinstellungSchreiben("Coiffeur", "DiesesSpiel", diesesSpiel);
            O.Matchbonus = 100;
            O.Weisenerlaubt = O.Stoeckerlaubt = 0;
            O.ZielPunkte = INT_MAX;
            // Only the Coiffeurjass forms switch the round goal off here; for the
            // Coiffeur-Schieber it stays as it was.
            if (form == Coiff2) Tisch.Schieber().ZielrundenAktiv = false;
            break;
        }
        case A::MisereEinzeln:
        case A::MisereTeam:
            O.MisereMolotowTeam = e.Art == A::MisereTeam;
            VierFarben(O);
            O.Stoeckerlaubt = 1;
            // The order decides: a tournament team game first gets Weis, the tournament server
            // mode can then take it away, and Weisenerlaubt follows the final value.
            if (O.MisereMolotowTeam && O.TurnierSpielNummer > 0) O.MoloWeisen = 1;
            if (O.TurnierServerModus) O.MoloWeisen = 0;
            O.Weisenerlaubt = O.MoloWeisen;
            break;
        case A::SidiMitMisere:
        case A::SidiOhneMisere:
        case A::SidiTurnier:
            O.CoiffeurForm = 0;
            // Gives 1 without Misère, 2 with it and 3 for the tournament. The option record and
            // the table's Sidi object both get the number and have to agree.
            O.SidiArt = e.Art == A::SidiOhneMisere ? 1 : e.Art == A::SidiMitMisere ? 2 : 3;
            Tisch.Arten.Objekt<TSidiBarrani>(SidiBarrani).SidiArt = O.SidiArt;
            O.Matchbonus = 100;
            O.Weisenerlaubt = O.Stoeckerlaubt = 0;
            // This value lasts, because Starten does not call MisereFestlegen for the Sidi kinds.
            Tisch.MisereModus = 0;
            ohneZiel(0);
            break;
        default:
            break;
    }
}

// The table's rule switches follow the start options.
void TSpielStart::RegelnUebernehmen() {
    // Reads the table's mode as well as O, so the mode has to be set before the call; both start
    // paths do so.
    auto& r = Tisch.Regeln;
    // Only these four modes score with the multipliers. For any other mode each trump counts once,
    // so factors left in O by an earlier game have no effect.
    const bool mitVielfach = Tisch.Modus == AlveraSchieber || Tisch.Modus == TurnierSchieber ||
                             Tisch.Modus == Handjass || Tisch.Modus == MisereMolotow;
    for (int f = 0; f < FarbenAnzahl; ++f) r.SchieberBewertung[f] = mitVielfach ? O.TrumpfVielfach[f] : 1;
    r.MatchBonus = O.Matchbonus;
    r.WeisenErlaubt = O.Weisenerlaubt;
    r.StoeckErlaubt = O.Stoeckerlaubt;
    r.Zielpunkte = O.ZielPunkte;
    r.CoiffeurArt = static_cast<TCoiffeurTyp>(O.CoiffeurForm);
    r.GuggiAusspielRegel = O.GuggiAusspielRegel;
    r.SchellenVerbotStich1 = O.SchellenVerbotStich1;
    // The table's team rule follows MisereMolotowTeam. O.Teamspiel is a separate value that is
    // also set for Schieber, Coiffeur and Sidi kinds.
    r.TeamSpiel = O.MisereMolotowTeam;
    Tisch.ExpressWeis = O.ExpressWeisen != 0;
}

// The short path for Sternhalma, FuenfGewinnt and Muehle. It skips Vorbereiten and NachIndex, as
// there are no card options to agree, and hides the card table at the end.
bool TSpielStart::BrettspielStarten(const TStartEintrag& e, TAusloeser a) {
    // If the running game is not given up, the start ends here before mode, options or rules are
    // changed.
    if (!Tisch.NeuesSpielStarten(false, a == TAusloeser::Wettbewerb)) return false;
    O.WettbewerbAktiv = a == TAusloeser::Wettbewerb;
    Tisch.Modus = e.Modus;
    O.Weisenerlaubt = 0;
    RegelnUebernehmen();
    if (Org()) {
        SpielwahlFestlegen(false);
        D.ServerWaehltSpiel(e.Nummer);
    }
    Tisch.neues_spiel();
    // FuenfGewinnt and Muehle share one window; only Halma has its own.
    D.BrettspielZeigen(e.Art == TStartArt::Halma ? "SternHalmaForm" : "fuenfgewinntForm");
    GewaehltesSpielStarten();
    D.TischFensterVerstecken();
    return true;
}

// The checks that can still stop the start come first, then the running game is ended, and only
// after that are options and table changed. From there on the order is fixed: Vorbereiten and
// NachIndex fill O, neues_spiel resets the table, then the mode is set and the rules are copied.
// Returns false if any check or the player stopped it.
bool TSpielStart::Starten(TStartArt art, TAusloeser a) {
    using A = TStartArt;
    const TStartEintrag& e = StartEintragZu(art);
    // The tournament game the table plays (given by the online client, or by the organiser's 99):
    // its rules stand in for the own settings.
    O.TurnierSpielNummer = Tisch.TurnierSpielNummer;
    if (Verweigert(e, a)) {
        SpielwahlVerweigern();
        return false;
    }
    // Leaves before the beta check and the competition offer, which concern card games only.
    if (e.Modus == Sternhalma || e.Modus == FuenfGewinnt || e.Modus == Muehle) return BrettspielStarten(e, a);
    // The Coiffeurjass is checked only offline, the Sidi kinds also at a networked table.
    if ((art == A::Coiffeurjass && !Netz()) || IstSidi(art)) {
        if (!D.BetaPruefen(IstSidi(art))) return false;
    }
    // Offline the month's Sidi results begin each game with its kind and the program's version.
    if (IstSidi(art) && !Netz()) {
        const char* kopf = art == A::SidiOhneMisere ? "Sidi ohne Misère "
                           : art == A::SidiTurnier  ? "Sidi Turnier "
                                                    : "Sidi ";
        Tisch.Arten.Objekt<TSidiBarrani>(SidiBarrani).ResultatSchreiben(Tisch, kopf + FVersion);
    }

    bool angebot = false;
    if (art == A::GerechterSchieber) {
        if (Org() && Netz()) {
            // Where the option loaders only switch a rule off, a program below build 2944 stops
            // the whole start here, while the old game is still untouched.
            const std::string liste = ZuAlteVersionenText(Sitze, 2944);
            if (!liste.empty()) {
                Tisch.Dialoge().FehlerMeldung("Diese Spielerinnen/Spieler verwenden eine zu alte Version:\n" +
                                              liste + "\n\nDas Spiel kann deshalb nicht gestartet werden.");
                return false;
            }
        }
        angebot = D.WettbewerbsAngebot();
    }

    const bool wettbewerb = a == TAusloeser::Wettbewerb && e.WettbewerbErlaubt;
    // From here on the old game is over. A false leaves it running, with the game options not yet
    // touched.
    if (!Tisch.NeuesSpielStarten(e.MatchBehalten, wettbewerb)) return false;
    // A personal Schieber's definition is read once the running game has ended.
    if (FPersLesen) {
        // The shared pointer owns the definition and FPers only points into it, so it has to live
        // until PersoenlichStarten releases it after the start.
        FPersDefinition = std::make_shared<TPersSchieber>(FPersLesen());
        FPers = FPersDefinition.get();
    }
    // The competition flags are reset before Vorbereiten, because the Gerechter Schieber sets two
    // of them again there and NachIndex already reads WettbewerbAktiv for the Sticheln target.
    O.WettbewerbAktiv = wettbewerb;
    O.Wettbewerbsmodus = 0;
    O.GerechterSchieber = 0;
    // These two kinds have their mode before the preparation and neues_spiel. The others run both
    // under the previous mode and get theirs further down.
    if (art == A::Differenzler || art == A::OffenerDifferenzler) Tisch.Modus = Differenzler;

    Vorbereiten(e, a, angebot);
    // Only a starting value: NachIndex raises it for most Schieber kinds, for example to 5 for the
    // tournament, and leaves the -1 of the other kinds.
    O.SchieberIndex = IstSchieberArt(art) ? 0 : -1;
    NachIndex(e);

    Tisch.MatchStand = ProSitz<std::int32_t>{};
    // Copied after the reset, so that the saved standing does not bring back points of the
    // previous game.
    Tisch.MatchStandGesichert = Tisch.MatchStand;
    Tisch.Strafstand(Schiltenober) = ProSitz<std::int32_t>{};
    Tisch.Strafstand(Schaufeldame) = ProSitz<std::int32_t>{};
    Tisch.Geber.Verteilungen.NeuesSpiel();

    Tisch.neues_spiel();
    if (art == A::Differenzler || art == A::OffenerDifferenzler)
        for (int s = 1; s <= 4; ++s) Tisch.Diff().Ansage[s] = -1;
    // Has to stand before the next two calls: RegelnUebernehmen chooses the multipliers by the
    // mode, and the title is built from the table.
    Tisch.Modus = e.Modus;
    RegelnUebernehmen();
    FensterTitelSetzen();
    // Three cases: without Weis the Misère mode is 0, the Sidi kinds keep the 0 from NachIndex,
    // and for the rest the table works it out.
    if (art == A::SchieberOhneWeisen)
        Tisch.MisereModus = 0;
    else if (!IstSidi(art))
        Tisch.MisereFestlegen();
    if (art == A::Molotow || art == A::MisereEinzeln || art == A::MisereTeam) Tisch.PunkteWiederherstellen();
    // The new game switched the time limits of the Sidi Barrani tournament off.
    Tisch.TurnierZeitlimite = art == A::SidiTurnier;

    if (art == A::Sticheln || art == A::Plusminus || art == A::TurnierSchieber ||
        art == A::GerechterSchieber || art == A::MisereEinzeln || art == A::MisereTeam || IstCoiffeur(art))
        D.NaechsteRundeAnfordern();

    // A personal Schieber runs as the kind AlveraSchieber but ticks its own menu entry. The lines
    // after it also tick the parent entry of kinds that sit in a submenu.
    D.MenuHaken(FPers ? "MeinpersnlicherSchieber1" : e.Menu);
    if (IstSchieberArt(art) && art != A::AlveraSchieber) D.MenuHaken("Schieber1");
    if (art == A::Handjass21 || art == A::Handjass26) D.MenuHaken("Handjass1");
    if (art == A::MisereEinzeln || art == A::MisereTeam) D.MenuHaken("MisereMolotow1");
    // Cleared before GewaehltesSpielStarten, which presses the Start button by itself only while
    // this flag is off.
    PersoenlicherSchieberGehakt = false;

    if (art == A::Differenzler || art == A::OffenerDifferenzler || art == A::Schiltenober ||
        art == A::Handjass21 || art == A::Handjass26 || IstSidi(art) || art == A::Coiffeurjass ||
        art == A::TurnierCoiffeur)
        Tisch.LiesTrumpfkartenzeit();
    // The flag is already right at this point; the call matters for the competition's start
    // display.
    if (e.WettbewerbErlaubt) WettbewerbModusSetzen(a);
    GewaehltesSpielStarten();
    return true;
}

void TSpielStart::WettbewerbModusSetzen(TAusloeser a) {
    O.WettbewerbAktiv = a == TAusloeser::Wettbewerb;
    if (O.WettbewerbAktiv) Tisch.Dialoge().WettbewerbsStartZeigen();
}

// Starts the AlveraSchieber kind with a player's own rules. The definition comes as a function
// because Starten reads it only after the running game has ended. The three members are emptied
// whether or not the start succeeded, so a later ordinary AlveraSchieber gets the standard values.
bool TSpielStart::PersoenlichStarten(int n, const std::function<TPersSchieber()>& definition, TAusloeser a) {
    FPersLesen = definition;
    FPersIndex = n;
    const bool gestartet = Starten(TStartArt::AlveraSchieber, a);
    FPers = nullptr;
    FPersLesen = nullptr;
    FPersDefinition.reset();
    return gestartet;
}

// The common end of both start paths. It passes the options to the round evaluation, settles the
// Weis rules, writes the start options to the game-code log and reports the start. It expects mode
// and options to be final, since the log lines are taken from them.
void TSpielStart::GewaehltesSpielStarten() {
    // The rules the round evaluation scores by.
    Tisch.Wertung.StichelnZiel = O.SticheZiel;
    Tisch.Wertung.DiffRunden = O.AnzRundenDiff;
    Tisch.Wertung.DiffBonusregel = O.Bonusregel != 0;
    Tisch.Wertung.DiffOffen = O.OffenerDifferenzler != 0;
    Tisch.Wertung.DiffGanzOffen = O.DiffGanzOffen != 0;
    // How the Differenzler's trump is found (the settings, at a client the organiser's).
    Tisch.Diff().DiffTrumpfRegel = O.DiffModus <= 3 ? O.DiffModus : 0;
    Tisch.Wertung.HandjassSchwelle = O.HandjassZiel;
    // Unless every seat must play, each seat first decides whether it plays the round.
    Tisch.Arten.Objekt<THandjass>(Handjass).AussetzenVerboten = O.HandjassImmer != 0;
    if (!Netz()) {
        // The newer express rules: deselect from the preselection, or select without one.
        O.WeisenABWahl = Lader.Einstellung("Allgemein", "KartenWahlWeis2", true) ? 1 : 0;
        O.WeisenAUSWahl =
            !O.WeisenABWahl && Lader.Einstellung("Allgemein", "KartenAuswahlWeis", false) ? 1 : 0;
    }
    if (Netz()) {
        // At a table the rules the organiser agreed for all (its own program included).
        O.ExpressWeisen = 1;
        O.WeisenABWahl = O.WeisenABWahlEmpfangen;
        O.WeisenAUSWahl = O.WeisenAUSWahlEmpfangen;
    } else if (Lader.Einstellung("Allgemein", "ExpressOfflineWieBeiOnline", false)) {
        // Overrides what Vorbereiten chose for the kind, including a 0 from the express setting.
        O.ExpressWeisen = 1;
    }
    // Set again here because the lines above may have changed the value that RegelnUebernehmen
    // copied.
    Tisch.ExpressWeis = O.ExpressWeisen != 0;
    Tisch.Online().InfoKanalSenden("Wir haben aus dem Menu Duzo das verlangte Spiel ausgewählt.", 0);
    Tisch.Online().InfoKanalSenden("Modus = " + std::to_string(Tisch.Modus), 0);

    // Every numeric option goes through one wide integer type, so bytes, flags and INT_MAX are all
    // written as plain numbers: a flag as 0 or 1, a missing target as 2147483647.
    auto zeile = [this](const std::string& schluessel, long long wert) {
        Tisch.Programm().AblaufcodeZeileMerken(schluessel + "=" + std::to_string(wert));
    };
    zeile("Modus", Tisch.Modus);
    zeile("IstCoiffeur", O.CoiffeurForm);
    zeile("Teamspiel", O.Teamspiel);
    const TCoiffeurjassWertung& turnier = Tisch.Schieber().CoiffeurjassWertung;
    // The form is tested too because the scoring record is reset only by a Coiffeurjass start.
    // After a tournament its flag can still be set while another kind is being logged.
    const bool turnierCoiffeur = O.CoiffeurForm == Coiff2 && turnier.Turnier;
    zeile("TurCoiff", turnierCoiffeur);
    zeile("ExpressWeisen", O.ExpressWeisen);
    zeile("WeisenAUSWahl", O.WeisenAUSWahl);
    zeile("WeisenABWahl", O.WeisenABWahl);
    zeile("TurCoiff1fach", turnierCoiffeur && turnier.AllesEinfach);
    zeile("TurCoiffMatchBonus", turnierCoiffeur && turnier.MatchBonus);
    zeile("TurCoiffRunden", turnierCoiffeur && turnier.Runden);
    zeile("Matchbonus", O.Matchbonus);
    zeile("Weisenerlaubt", O.Weisenerlaubt);
    zeile("Stoeckerlaubt", O.Stoeckerlaubt);
    zeile("molotowtyp", O.MisereMolotowTeam);
    zeile("bonusregel", O.Bonusregel);
    zeile("diffmode", O.DiffModus);
    zeile("diffganzoffen", O.DiffGanzOffen);
    zeile("anzrudiff", O.AnzRundenDiff);
    zeile("schieberindex", O.SchieberIndex);
    zeile("offeneansage", O.OffenerDifferenzler);
    zeile("schieber_bestof", Tisch.Schieber().BestOf);
    zeile("zielrundenaktiv", Tisch.Schieber().ZielrundenAktiv);
    zeile("zielpunkte", O.ZielPunkte);
    zeile("zielrunden", Tisch.Schieber().Zielrunden);
    // These three lines start at zero for the new game.
    zeile("turnierspielgemeldet", 0);
    zeile("turnierspielgeschrieben", 0);
    zeile("turnierabgebrochen", 0);
    Tisch.Programm().AblaufcodeZeileMerken("hilfstitel=" + O.Hilfstitel);
    Tisch.Programm().AblaufcodeZeileMerken("AutoSpielVersion=5");
    std::string vielfach = "vielfachheit=";
    // Writes index, dot, factor and comma for each mode, so a factor of 3 at index 4 appears as
    // "4.3," and the line ends with a comma.
    for (int n = 0; n < FarbenAnzahl; ++n)
        vielfach += std::to_string(n) + "." + std::to_string(O.TrumpfVielfach[n]) + ",";
    Tisch.Programm().AblaufcodeZeileMerken(vielfach);

    if (!Org()) {
        Tisch.Online().InfoKanalSenden("Wir CLIENT melden dies dem SERVER.", 0);
        D.SendeSpielGestartet();
    }
    // The Coiffeur kinds share this mode and pass here as well. For the organiser this is where
    // the best-of count is read and sent; a client returns from the call at once.
    if (Tisch.Modus == AlveraSchieber) Lader.BestOfLaden();
    // The three board games lie next to each other in the enumeration, so one range test leaves
    // them out. Their table window has to stay in the background.
    if (Tisch.Modus < Sternhalma || Tisch.Modus > Muehle) D.FensterWiederherstellen();
    Tisch.Online().InfoKanalSenden(std::string("Alle Daten wurden initialisiert für ") +
                                       ModusName(Tisch.Modus) + ". Das Spiel kann beginnen.",
                                   0);
    Tisch.Programm().AblaufcodeZeileMerken("SpielGestartet=1");
    // A competition round waits for the player's Start.
    if (D.StartKnopfSichtbar() && !NamenBoxSichtbar && !Netz() && !PersoenlicherSchieberGehakt &&
        !O.WettbewerbAktiv)
        D.StartDruecken();
}

std::string TSpielStart::FensterTitelText() const {
    return FensterTitel(TitelDatenVonTisch(Tisch, O, FProdukt, FVersion, Tisch.Link().IstNetzSpiel()));
}

void TSpielStart::FensterTitelSetzen() {
    // The title is decoration: if building or setting it throws a standard exception, the error is
    // logged and the start goes on.
    try {
        D.FensterTitelSetzen(FensterTitelText());
    } catch (const std::exception& ex) {
        Tisch.Programm().FehlerLoggen(std::string("formtitel ") + ex.what());
    }
}

}  // namespace duzo::table
