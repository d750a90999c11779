/*
 * Formats the German status texts from a snapshot of the table, so that the formatting itself
 * never touches the live table. StatusDatenVonTisch fills the snapshot, StatusZeileDesSpiels picks
 * the formatter by game kind, and each formatter returns a text with its urgency flag or nothing.
 * Most points lines pass through MitAusspiel, which puts the lead hint in front. The Differenzler
 * panels and trump announcements read the same snapshot but are called separately.
 */
#include "duzo/table/statuszeile.h"

#include "duzo/engine/spielarten/arten.h"
#include "duzo/engine/tisch.h"
#include "duzo/engine/weis.h"

namespace duzo::table {

namespace {

std::string Zahl(std::int64_t n) {
    return std::to_string(n);
}

// Outside free play, several lines below shrink to seat 1's own figures, so that the others'
// points stay hidden.
bool Frei(const TStatusDaten& d) {
    return d.MatchArt == 2;
}

std::string MitAusspiel(const TStatusDaten& d, std::string text) {
    return IhrAusspiel(d.Spiel) ? "Ihr Ausspiel! " + text : text;
}

// The seat is not checked here; callers pass 0 to 4. The reference points into d and lives only as
// long as it does.
const std::string& Name(const TStatusDaten& d, int sitz) {
    return d.Namen[sitz];
}

}  // namespace

// Not every field is filled: the card set and card names, the network flag, the display setting
// for the other players' points and both giant slalom fields keep their defaults until the caller
// sets them.
TStatusDaten StatusDatenVonTisch(const TTisch& tisch, const std::array<std::string, 5>& namen) {
    TStatusDaten d;
    d.Modus = tisch.Modus;
    d.TischStatus = tisch.TischStatus;
    d.MatchArt = tisch.Spielmodus;
    d.Namen = namen;
    d.Spiel = tisch.Spiel;
    // Worked out once, since it feeds both StoeckPunkte and StoeckMinus below.
    const ProSitz<std::int32_t> stoeck = StoeckPunkteErmitteln(tisch.Spiel, tisch.Regeln);
    for (int s = 1; s <= 4; ++s) {
        d.MatchStand[s] = tisch.MatchStand[s];
        d.GesamtVorRunde[s] = tisch.Spiel.Gesamt[s];
        d.StichAnsagen[s] = tisch.Sticheln().SticheAnsagen[s];
        d.DiffAnsagen[s] = tisch.Diff().Ansage[s];
        d.WeisGutschrift[s] = tisch.WeisPunkte[s];
        d.StoeckPunkte[s] = stoeck[s];
        d.WeisMinus[s] = tisch.Spiel.HandWeis[s];
        d.WeisPlus[s] = tisch.Spiel.StichWeis[s];
        d.StoeckMinus[s] = stoeck[s];
        d.StoeckPlus[s] = tisch.Spiel.StoeckImStich[s];
        d.SpieltMit[s] = tisch.SpieltMit[s] != 0;
    }
    d.TrumpfVielfach = tisch.Regeln.Bewertung(tisch.Spiel.Trumpf);
    d.ZielrundenAktiv = tisch.Schieber().ZielrundenAktiv;
    d.Runde = tisch.Runde;
    d.Zielrunden = tisch.Schieber().Zielrunden;
    d.ZielPunkte = tisch.Regeln.Zielpunkte;
    d.TurnierSpielNummer = tisch.TurnierSpielNummer;
    d.MisereMolotowTeam = tisch.Regeln.TeamSpiel != 0;
    d.OffenerDifferenzler = tisch.Wertung.DiffOffen;
    d.DiffModus = tisch.Diff().DiffTrumpfRegel;
    // Any other kind becomes 0, which makes StatusZeileSchieber build its ordinary line.
    d.CoiffeurForm = tisch.Regeln.CoiffeurArt == Coiff1 || tisch.Regeln.CoiffeurArt == Coiff2
                         ? tisch.Regeln.CoiffeurArt
                         : 0;
    d.AktuellesVielfach = tisch.Schieber().CoiffeurReihe;
    d.CoiffeurBezeichnung = tisch.Schieber().CoiffeurBezeichnung;
    for (int i = 0; i < 10; ++i) d.CoiffeurRundenTrumpf[i] = tisch.Regeln.CoiffeurRundenTrumpf[i];
    // Asked for in every game kind, not just in Sidi Barrani; only StatusZeileSidiGebot reads the
    // result.
    const auto kontrakt = tisch.Arten.Objekt<TSidiBarrani>(SidiBarrani).KontraktDerRunde(tisch);
    d.SidiKontraktPunkte = kontrakt.Punkte;
    d.SidiKontraktDoppelt = kontrakt.Gedoppelt;
    d.SidiKontraktMisere = kontrakt.Misere;
    return d;
}

// A multiple of four means the previous trick is complete, so 0, 4 and so on up to 32 count as
// leads. The range test is needed as well: 36 is the end of the round, and a negative multiple of
// four would also leave remainder 0.
bool IhrAusspiel(const TSpielSituation& s) {
    return s.AmZug == 1 && s.KartenGespielt % 4 == 0 && s.KartenGespielt >= 0 && s.KartenGespielt < 36;
}

std::optional<TStatusText> StatusZeileRundenPunkte(const TStatusDaten& d) {
    std::string t;
    const int bis = Frei(d) ? 4 : 1;
    for (int s = 1; s <= bis; ++s) {
        if (s > 1) t += ", ";
        t += Name(d, s) + " :" + Zahl(d.Spiel.Punkte[s]);
    }
    const int k = d.Spiel.KartenGespielt;
    // The points still to come are shown only between the first and the last card. With 40, 30, 20
    // and 10 points taken, the sum is 100 and the line ends in "(noch 57)".
    if (Frei(d) && d.Modus == WenigerMehr && d.Spiel.Trumpf != obenabe && k > 0 && k < 36) {
        std::int64_t summe = 0;
        for (int s = 1; s <= 4; ++s) summe += d.Spiel.Punkte[s];
        t += "        (noch " + Zahl(157 - summe) + ")";
    }
    return TStatusText{MitAusspiel(d, t), false};
}

std::optional<TStatusText> StatusZeileCoiffeur(const TStatusDaten& d) {
    // The line tells the round's trump and row: before the trump of the round is made (and before
    // the first round of a new game) there is none, only what the last round or game left.
    switch (d.TischStatus) {
        case Im_Spiel:
        case statusNimmvomtisch:
        case StatusNimmVomTisch_NachWeisen:
        case VomTischNehmen:
        case VomTischNehmenUnd1GibtDanach:
        case KarteGepostet:
        case BerechneKarte:
        case CoiffeurEntscheidungsFenster:
        case CEFWirdGezeigt:
            break;
        default:
            return std::nullopt;
    }
    // The maker is used as an index into the names, so a value outside 1 to 4 falls back to seat
    // 1.
    const int macher = d.Spiel.TrumpfMacher >= 1 && d.Spiel.TrumpfMacher <= 4 ? d.Spiel.TrumpfMacher : 1;
    // Seats 1 and 3 score on the first team's line, seats 2 and 4 on the second's.
    const int team = macher % 2 == 1 ? 1 : 2;
    // Guards the table of 19 trump names; a value outside it gives an empty name.
    auto name = [&](int trumpf) {
        return trumpf >= 0 && trumpf < 19 ? d.KartenNamen.Trumpf[trumpf] : std::string();
    };
    // Remainders can be negative in C++, so they are lifted into 0 to 9: round 12 reads entry 2,
    // round -3 reads entry 7.
    int reihe = d.Runde % 10;
    if (reihe < 0) reihe += 10;
    // Form 2 takes the trump from the row table by round; form 1 takes the one being played.
    const int trumpf = d.CoiffeurForm == 2 ? d.CoiffeurRundenTrumpf[reihe] : d.Spiel.Trumpf;
    std::string t = Name(d, macher) + " (" + d.CoiffeurBezeichnung + "): " + Zahl(d.Spiel.Punkte[team]) +
                    " " + Zahl(d.AktuellesVielfach) + " fach, " + name(trumpf);
    if (d.CoiffeurForm == 2 && trumpf == Riesenslalom)
        t += " " + Zahl(d.RiesenslalomWechsel) + " " + name(d.RiesenslalomStart);
    return TStatusText{t + ")", true};
}

// The Coiffeur forms branch off before the test for played cards, because StatusZeileCoiffeur
// decides by table status instead.
std::optional<TStatusText> StatusZeileSchieber(const TStatusDaten& d) {
    if (d.CoiffeurForm == 1 || d.CoiffeurForm == 2) return StatusZeileCoiffeur(d);
    if (d.Spiel.KartenGespielt <= 0) return std::nullopt;
    // Only the trump maker's name gets a mark, "(v)" or "(g)" depending on the Vorhand flag.
    auto name = [&](int s) {
        std::string n = Name(d, s);
        if (s == d.Spiel.TrumpfMacher) n += d.Spiel.Vorhand ? "(v)" : "(g)";
        return n;
    };
    std::string t = name(1) + "+" + name(3) + " - " + name(2) + "+" + name(4) + " : ";
    // The match score is the stand before the round plus the running points: 500 and 57 show as
    // 557, with 57 repeated in the brackets. In other states only the brackets appear. The sum is
    // widened to 64 bits before adding, so it cannot overflow.
    if (d.TischStatus == Im_Spiel || d.TischStatus == VomTischNehmen)
        t += Zahl(std::int64_t{d.MatchStand[1]} + d.Spiel.Punkte[1]) + " - " +
             Zahl(std::int64_t{d.MatchStand[2]} + d.Spiel.Punkte[2]);
    t += " (" + Zahl(d.Spiel.Punkte[1]) + " - " + Zahl(d.Spiel.Punkte[2]) + ")";
    t += ", x" + Zahl(d.TrumpfVielfach);
    // A target number of rounds takes precedence over target points, and INT_MAX means that there
    // is no points target to show.
    if (d.ZielrundenAktiv)
        t += ", (" + Zahl(d.Runde) + "/" + Zahl(d.Zielrunden) + " Runden)";
    else if (d.ZielPunkte < INT_MAX)
        t += ", " + Zahl(d.ZielPunkte);
    return TStatusText{MitAusspiel(d, t), false};
}

std::optional<TStatusText> StatusZeileHandjass(const TStatusDaten& d) {
    std::string t;
    for (int s = 1; s <= 4; ++s) {
        // Seats that sit out are skipped, and outside free play everyone but seat 1 is too. The
        // separator is therefore written before a seat that follows another, not by seat number.
        if (!d.SpieltMit[s] || (!Frei(d) && s != 1)) continue;
        if (!t.empty()) t += ", ";
        t += Name(d, s) + ": " + Zahl(d.Spiel.Punkte[s]);
        // The extras follow the points without a space, as in "Anna: 45,W:50,S:20".
        if (d.WeisGutschrift[s] > 0) t += ",W:" + Zahl(d.WeisGutschrift[s]);
        if (d.StoeckPunkte[s] > 0) t += ",S:20";
    }
    while (!t.empty() && t.back() == ' ') t.pop_back();
    if (!t.empty() && t.back() == ',') t.pop_back();
    return TStatusText{MitAusspiel(d, t), false};
}

std::optional<TStatusText> StatusZeileMisereMolotow(const TStatusDaten& d) {
    std::string t;
    for (int s = 1; s <= 4; ++s) {
        // Outside free play seat 3 is shown only in the team form, next to seat 1.
        const bool gezeigt = Frei(d) || s == 1 || (s == 3 && d.MisereMolotowTeam);
        if (!gezeigt) continue;
        if (!t.empty()) t += ", ";
        t += Name(d, s) + ": " + Zahl(d.Spiel.Punkte[s]);
        if (d.WeisMinus[s] > 0) t += ",W-:" + Zahl(d.WeisMinus[s]);
        if (d.WeisPlus[s] > 0) t += ",W+:" + Zahl(d.WeisPlus[s]);
        if (d.StoeckMinus[s] > 0) t += ",S-:20";
        if (d.StoeckPlus[s] > 0) t += ",S+:" + Zahl(d.StoeckPlus[s]);
    }
    // Before the first card the line names the seat that leads. If that is seat 1, MitAusspiel
    // gives the hint instead.
    if (d.Spiel.KartenGespielt == 0 && d.Spiel.AmZug != 1)
        return TStatusText{t + "   - Am Ausspiel: " + Name(d, d.Spiel.AmZug), false};
    return TStatusText{MitAusspiel(d, t), false};
}

std::optional<TStatusText> StatusZeileSticheln(const TStatusDaten& d) {
    std::string t;
    for (int s = 1; s <= 4; ++s) {
        if (s > 1) t += ",  ";
        // In a tournament game the other seats show only their announcement, so their trick count
        // stays hidden: seat 1 reads "3/4", another seat just "4".
        if (d.TurnierSpielNummer > 0 && s > 1)
            t += Name(d, s) + " : " + Zahl(d.StichAnsagen[s]);
        else
            t += Name(d, s) + " : " + Zahl(d.Spiel.StichZahl[s]) + "/" + Zahl(d.StichAnsagen[s]);
    }
    return TStatusText{MitAusspiel(d, t), false};
}

std::optional<TStatusText> StatusZeileGuggitaler(const TStatusDaten& d) {
    std::string t;
    for (int s = 1; s <= 4; ++s) {
        if (s > 1) t += ", ";
        // The stored totals exclude the current round, so its points are added here; 120 before
        // the round and 35 now show as 155.
        t += Name(d, s) + " : " + Zahl(std::int64_t{d.GesamtVorRunde[s]} + d.Spiel.Punkte[s]);
    }
    return TStatusText{MitAusspiel(d, t), false};
}

std::optional<TStatusText> StatusZeileDifferenzler(const TStatusDaten& d) {
    // Before seat 1's estimate there are no figures to show; the round's text stays.
    if (d.DiffAnsagen[1] < 0) return std::nullopt;
    // The estimate comes first, then the points so far: "60-45" is text, not a subtraction.
    std::string t = Name(d, 1) + " : " + Zahl(d.DiffAnsagen[1]) + "-" + Zahl(d.Spiel.Punkte[1]);
    // The other seats' points need the setting, a local table and free play together.
    if (d.PunkteCSpAnzeigen && !d.IstNetzSpiel && Frei(d))
        for (int s = 2; s <= 4; ++s) t += ",  " + Name(d, s) + " : " + Zahl(d.Spiel.Punkte[s]);
    // The open form appends the sum of all four estimates in brackets.
    if (d.OffenerDifferenzler) {
        std::int64_t summe = 0;
        for (int s = 1; s <= 4; ++s) summe += d.DiffAnsagen[s];
        t += "    ( " + Zahl(summe) + " )";
    }
    return TStatusText{MitAusspiel(d, t), false};
}

// The count k covers cards already played, so 1 and 3 mean that seat 1 is about to lay the second
// or fourth. Every other case returns the empty line, which hides the button and makes
// StatusZeileDesSpiels report no line.
TSidiGebotZeile StatusZeileSidiGebot(const TStatusDaten& d) {
    TSidiGebotZeile z;
    const int k = d.Spiel.KartenGespielt;
    if (d.SidiKontraktPunkte <= 0 || d.SidiKontraktDoppelt || d.Spiel.AmZug != 1 || (k != 1 && k != 3))
        return z;
    z.Text = "Doppeln mit Taste \"x2\" - Gebot:" + Zahl(d.SidiKontraktPunkte) +
             (d.SidiKontraktMisere ? " Misère" : "");
    z.DoppelnSichtbar = true;
    return z;
}

// Seat 1's figures come from the parameters, the other seats' from the snapshot. A negative
// estimate means none yet and leaves all texts empty; AndereZeigen may still be true then, so
// those panels are cleared rather than left alone.
TPunktePanelTexte PunktePanelTexte(const TStatusDaten& d, int schaetzung, int punkte, bool ganzOffen) {
    TPunktePanelTexte p;
    if (schaetzung >= 0) p.Text[1] = Zahl(schaetzung) + " - " + Zahl(punkte);
    p.AndereZeigen = d.OffenerDifferenzler && d.TischStatus != WartenBisAlleAngesagt;
    if (p.AndereZeigen && schaetzung >= 0)
        for (int s = 2; s <= 4; ++s)
            p.Text[s] =
                ganzOffen ? Zahl(d.DiffAnsagen[s]) + " - " + Zahl(d.Spiel.Punkte[s]) : Zahl(d.DiffAnsagen[s]);
    return p;
}

// The rule changes with the round and repeats after ten: five penalty rules, then the same five as
// bonuses. Both tables share one index, so their rows must stay in the same order.
std::string RegelTextGuggitaler(const TStatusDaten& d) {
    static const char* const frz[10] = {"Pro Stich 5 Strafpunkte.",
                                        "Pro Herz Karte 10 Strafpunkte.",
                                        "Pro Dame 20 Strafpunkte.",
                                        "Kreuz König gibt 40 Strafpunkte.",
                                        "Der letzte Stich gibt 50 Strafpunkte.",
                                        "Pro Stich 5 Pluspunkte.",
                                        "Pro Herz Karte 10 Pluspunkte.",
                                        "Pro Dame 20 Pluspunkte.",
                                        "Kreuz König gibt 40 Pluspunkte.",
                                        "Der letzte Stich gibt 50 Pluspunkte."};
    static const char* const dt[10] = {"Pro Stich 5 Strafpunkte.",
                                       "Pro Schellen Karte 10 Strafpunkte.",
                                       "Pro Ober 20 Strafpunkte.",
                                       "Rosen König gibt 40 Strafpunkte.",
                                       "Der letzte Stich gibt 50 Strafpunkte.",
                                       "Pro Stich 5 Pluspunkte.",
                                       "Pro Schellen Karte 10 Pluspunkte.",
                                       "Pro Ober 20 Pluspunkte.",
                                       "Rosen König gibt 40 Pluspunkte.",
                                       "Der letzte Stich gibt 50 Pluspunkte."};
    // Round 1 reads row 0 and round 11 reads it again; round 0 gives -1, which is lifted to row 9.
    int r = (d.Runde - 1) % 10;
    if (r < 0) r += 10;
    const std::string t = (d.Kartensatz == DeutscherSatz ? dt : frz)[r];
    return IhrAusspiel(d.Spiel) ? "Ihr Ausspiel!  " + t : t;
}

// Any card set other than the German one gets the French names. Unlike the Guggitaler rule text,
// this one never carries the lead hint.
std::string RegelTextSchiltenober(const TStatusDaten& d) {
    return std::string("Strafpunkte für den zweiten und achten Stich.") +
           (d.Kartensatz == DeutscherSatz ? " Strafpunkt für Schilten Ober." : " Strafpunkt für Ecken Dame.");
}

std::string RegelTextSchaufeldame(const TStatusDaten& d) {
    return std::string("Strafpunkt für den letzten Stich.") +
           (d.Kartensatz == DeutscherSatz ? " Strafpunkte für Eichel Ober und Rosen Ober."
                                          : " Strafpunkte für Kreuz Dame und Schaufel Dame.");
}

// The fixed rule texts and the doubling hint are marked to show at once, while the points
// formatters set the flag themselves. A new game kind needs a case here, or it has no line.
std::optional<TStatusText> StatusZeileDesSpiels(const TStatusDaten& d) {
    switch (d.Modus) {
        case Differenzler:
            return StatusZeileDifferenzler(d);
        case Sticheansagen:
            return StatusZeileSticheln(d);
        case WenigerMehr:
        case Molotow:
        case Schellenjass:
            return StatusZeileRundenPunkte(d);
        case Guggitaler:
            return TStatusText{RegelTextGuggitaler(d), true};
        case GuggitalerTutti:
            return StatusZeileGuggitaler(d);
        case Schiltenober:
            return TStatusText{RegelTextSchiltenober(d), true};
        case Schaufeldame:
            return TStatusText{RegelTextSchaufeldame(d), true};
        case Handjass:
            return StatusZeileHandjass(d);
        case AlveraSchieber:
            return StatusZeileSchieber(d);
        case MisereMolotow:
            return StatusZeileMisereMolotow(d);
        case SidiBarrani:
            // Only the text is passed on. A caller that needs the button's visibility has to ask
            // StatusZeileSidiGebot itself.
            if (auto z = StatusZeileSidiGebot(d); z.Text) return TStatusText{*z.Text, true};
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

int TrumpfMacherSitz(const TStatusDaten& d) {
    return DiffTrumpfMacherSitz(d.DiffModus, d.Spiel.AmZug);
}

// Covers trump rules 2 and 3 and gives an empty text for any other. Under rule 2 the maker also
// leads; under rule 3 the seat on turn is named as leader. With obenabe the trump name is left out
// of the sentence.
std::string TrumpfAnsageText(const TStatusDaten& d) {
    const int macher = TrumpfMacherSitz(d);
    const bool offen = d.Spiel.Trumpf == obenabe;
    const std::string trumpf = d.Spiel.Trumpf < 19 ? d.KartenNamen.Trumpf[d.Spiel.Trumpf] : "";
    // A seat outside 1 to 4 reads slot 0 of the names, which keeps the index inside the array.
    const std::string& amZug = d.Namen[d.Spiel.AmZug >= 1 && d.Spiel.AmZug <= 4 ? d.Spiel.AmZug : 0];
    if (d.DiffModus == 2)
        return offen ? Name(d, macher) + " macht Trumpf und wird ausspielen."
                     : Name(d, macher) + " macht " + trumpf + " Trumpf und wird ausspielen.";
    if (d.DiffModus == 3)
        return offen ? Name(d, macher) + " macht Trumpf. " + amZug + " wird ausspielen."
                     : Name(d, macher) + " macht " + trumpf + " Trumpf. " + amZug + " wird ausspielen.";
    return "";
}

std::string DiffTrumpfText(const TStatusDaten& d) {
    const TSpielSituation& s = d.Spiel;
    // Both helpers turn a value out of range into an empty string, so the sentence is still built.
    auto name = [&](int sitz) { return sitz >= 1 && sitz <= 4 ? Name(d, sitz) : std::string(); };
    auto trumpf = [&](int t) { return t >= 0 && t < 19 ? d.KartenNamen.Trumpf[t] : std::string(); };
    switch (d.DiffModus) {
        case 0: {
            const int geber = s.Geber;
            std::string t =
                geber == 1 ? "Trumpf liegt bei Ihnen (" : "Trumpf liegt bei " + name(geber) + " (";
            const TKarte& k = s.Trumpfkarte;
            t += trumpf(k.Farbe) + " " + (k.Wert < 9 ? d.KartenNamen.Rang[k.Wert] : std::string()) + ").";
            // The seat after the dealer leads. After dealer 4 that is seat 1, addressed directly;
            // dealer 2 names seat 3.
            t += geber == 4 ? " Sie werden die erste Karte spielen."
                            : " " + name(geber + 1) + " wird ausspielen.";
            return t;
        }
        case 1:
            return trumpf(s.Trumpf) + " ist Trumpf. " + name(s.AmZug) + " spielt aus.";
        default:
            return TrumpfAnsageText(d);
    }
}

// The result is not clamped: a strip of 600 leaves 520 or 560, and one narrower than the margin
// gives a negative room.
int StatusTextRaum(int streifenBreite, bool netzSpiel) {
    return streifenBreite - (netzSpiel ? 80 : 40);
}

}  // namespace duzo::table
