// The round and match evaluation of the Schieber and the Coiffeur-Schieber.
#include <algorithm>
#include <cctype>
#include <string>

#include "duzo/engine/coiffeurzeilen.h"
#include "duzo/engine/spielarten/arten.h"
#include "duzo/engine/tisch.h"

namespace duzo {

namespace {
std::string Zahl(std::int32_t n) {
    return std::to_string(n);
}
}  // namespace

// Ranks of a finished Schieber match for the result report: the winning team 1, the other 4;
// a draw ranks every seat 3, as the other team games do.
ProSitz<std::int32_t> SchieberRaengeBerechnen(int sieger) {
    ProSitz<std::int32_t> r{};
    // The winner is given as a seat and stands for its team: 2 yields the ranks 4, 1, 4, 1 for
    // seats 1 to 4.
    for (int s = 1; s <= 4; ++s)
        r[s] = sieger == 0 ? 3 : (TeamVonSpieler(s) == TeamVonSpieler(sieger) ? 1 : 4);
    return r;
}

// Adds the round to the match totals, decides whether the match is over and passes the result on
// to the log, the online clients, the tournament files and the best-of count. Both Coiffeur kinds
// leave early for their own evaluation. MatchStand is kept per seat, and seats 1 and 2 stand for
// the two teams in the texts.
void TTisch::SchieberRundeWerten(TSpielSituation& s) {
    TSchieber& sch = Schieber();
    if (Regeln.CoiffeurArt == Coiff1) {
        sch.CoiffeurRundeWerten(*this, s);
        return;
    }
    if (Regeln.CoiffeurArt == Coiff2) {
        sch.CoiffeurResultatAuswerten(*this);
        return;
    }
    const int ziel = Regeln.Zielpunkte;
    bool beendet = false;
    int sieger = 0;
    // The totals may have reached the target during play (Stöck or Weis).
    if (!sch.ZielrundenAktiv)
        for (int i = 4; i >= 1; --i)
            if (MatchStand[i] >= ziel) {
                // The loop counts down without a break, so the lowest seat at the target remains:
                // if 4 and 2 have both reached it, sieger ends as 2.
                sieger = i;
                beendet = true;
            }
    // A match already decided during play does not receive this round's points, so its totals stay
    // as they were when the target was reached.
    if (!beendet)
        for (int i = 4; i >= 1; --i) {
            MatchStand[i] += s.Punkte[i];
            if (MatchStand[i] >= ziel) {
                sieger = i;
                beendet = true;
            }
        }
    // After the last agreed round only the totals decide, whatever the loop above found; equal
    // totals leave 0 for a draw.
    if (sch.ZielrundenAktiv && Runde >= sch.Zielrunden) {
        beendet = true;
        sieger = MatchStand[1] > MatchStand[2] ? 1 : MatchStand[2] > MatchStand[1] ? 2 : 0;
    }
    const std::string text = Name(1) + "+" + Name(3) + " - " + Name(2) + "+" + Name(4) + ": " +
                             Zahl(MatchStand[1]) + ":" + Zahl(MatchStand[2]) + "  (" + Zahl(s.Punkte[1]) +
                             ":" + Zahl(s.Punkte[2]) + ")";
    // 0 stands for a draw as well as for a match still running.
    sch.SchieberSieger = beendet ? sieger : 0;
    // Ranks and report points are cleared in each round, so that they are filled only for a
    // finished tournament game played online. Otherwise SchreibeTurnierResultat receives them
    // empty.
    sch.SchieberRaenge = ProSitz<std::int32_t>{};
    sch.SchieberMeldePunkte = ProSitz<std::int32_t>{};
    if (Online().IstOnlineVerbunden()) {
        if (beendet && TurnierSpielNummer > 0) {
            // The report caps the points at the target: with 1000 to reach, 1040 is reported as
            // 1000 and 870 stays 870.
            for (int i = 1; i <= 4; ++i)
                sch.SchieberMeldePunkte[i] = MatchStand[i] > ziel ? ziel : MatchStand[i];
            sch.SchieberRaenge = SchieberRaengeBerechnen(sieger);
        }
        if (Link().IstServer())
            Online().SendeAnOnlineClient(218,
                                         (beendet ? std::string("Schieber Schlussresultat ")
                                                  : "Schieber nach Runde " + Zahl(Runde) + " ") +
                                             ": " + text,
                                         false);
    }
    std::string anzeige = text;
    if (beendet) {
        if (Spielmodus == 1) {
            Programm().SchieberErgebnisEintragen(false, MatchStand);
        }
        set_state(152, Spiel_beendet);
        Programm().AblaufcodeZeileMerken("SpielBeendet=1");
        Link().SchreibeTurnierResultat(sch.SchieberMeldePunkte, sch.SchieberRaenge);
        Programm().TurnierspielDateienLoeschen();
        if (sieger != 0) {
            const int partner = sieger > 2 ? sieger - 2 : sieger + 2;
            // Seat 1 or 2 is enough to read the losing team's total.
            const int andere = TeamVonSpieler(sieger) == 1 ? 2 : 1;
            anzeige = Name(sieger) + " und " + Name(partner) + " gewinnen das Spiel " +
                      Zahl(MatchStand[sieger]) + ":" + Zahl(MatchStand[andere]) + ".";
        } else {
            anzeige =
                "Das Spiel endet unentschieden " + Zahl(MatchStand[1]) + ":" + Zahl(MatchStand[2]) + " !!!";
        }
        MatchBeendet = 1;
        // A draw gives neither team a win in the best-of series.
        if (sch.BestOf > 1 && sieger != 0) {
            const int team = TeamVonSpieler(sieger);
            const int anderes = 3 - team;
            int gewinn = 1;
            // A loser below half the target, rounded up, costs a double win. With a target of 1000
            // the limit is 500: 499 points give two wins, 500 give one. Under a fixed number of
            // rounds a win counts once.
            if (!sch.ZielrundenAktiv && MatchStand[anderes] < (ziel + 1) / 2) gewinn = 2;
            sch.BestOfSiege[team] += gewinn;
            // The losing team is noted for the next first hand.
            sch.BestOfNaechsteVorhand = anderes;
            // More than half of the series wins it: best of 5 needs 5 / 2 + 1 = 3. A double win
            // can jump from 2 to 4, hence the comparison with >=.
            if (sch.BestOfSiege[team] >= sch.BestOf / 2 + 1) {
                const int partner = sieger > 2 ? sieger - 2 : sieger + 2;
                Dialoge().InfoMeldung("Best of " + Zahl(sch.BestOf) + ":\n" + Name(sieger) + " und " +
                                      Name(partner) + " gewinnen mit " + Zahl(sch.BestOfSiege[team]) + ":" +
                                      Zahl(sch.BestOfSiege[anderes]) + ".");
                sch.NeuesBestOfMatch = true;
            }
        }
    }
    SetzeStatusBox(anzeige);
    // The end of the match in a box of its own: the status line alone goes unnoticed.
    if (beendet && !BModeAktiv) Dialoge().InfoMeldungMitTitel("Schlussresultat Schieber", anzeige);
    // Only a round with the match still open is saved as a resumable state and counted by trump
    // type; after the end the game files are already deleted.
    if (!beendet) {
        Programm().SchieberRundeGespeichert(s);
        Programm().TrumpfartGespieltZaehlen(s.Trumpf, s.Vorhand == 0);
    }
    // The round statistics and the push file are the computer player's.
    Spieler().SchieberRundeGewertet(*this, s, beendet);
    PunkteZeileMerken("AlveraSchieber", MatchStand);
    // The fair Schieber's prize competition: its stopwatch runs only for a player who joined.
    if (StoppuhrAktiv) WettbewerbsRundeMelden(beendet);
}

void TTisch::WettbewerbsRundeMelden(bool beendet) {
    // The log grows by one entry per round, such as R3=412& for 412 points of seat 1's team after
    // round 3, and is sent as a whole at the end of the match.
    WettbewerbsRundenLog += "R" + Zahl(Runde) + "=" + Zahl(MatchStand[1]) + "&";
    if (!beendet) return;
    std::string uhr = Programm().StoppuhrText();
    // Drops the last three characters of the stopwatch text; a shorter text becomes empty and
    // fails the check below instead of underflowing the size.
    uhr.resize(uhr.size() >= 3 ? uhr.size() - 3 : 0);
    std::int32_t sekunden = 0;
    const auto ziffern = [](const std::string& t) {
        return t.size() == 2 && std::isdigit(static_cast<unsigned char>(t[0])) &&
               std::isdigit(static_cast<unsigned char>(t[1]));
    };
    // Five characters with digits in the first and last pair are needed, so std::stoi cannot throw
    // here. 02:15 becomes 2 * 60 + 15 = 135 seconds; any other form leaves 0.
    if (uhr.size() == 5 && ziffern(uhr.substr(0, 2)) && ziffern(uhr.substr(3, 2)))
        sekunden = std::stoi(uhr.substr(0, 2)) * 60 + std::stoi(uhr.substr(3, 2));
    Online().WettbewerbsResultatMelden(sekunden, MatchStand[1], WettbewerbsRundenLog);
    // 135 seconds show 15 penalty points. They are only displayed here; the report above carries
    // the full time and the unreduced points.
    if (sekunden > 120)
        Dialoge().InfoMeldung(Zahl(sekunden - 120) +
                              " Strafpunkte wegen Zeitüberschreitung.\n\nErlaubt : 120 Sekunden\n" +
                              "Deine Zeit : " + Zahl(sekunden) + " Sekunden");
    if (auto* anzeige = Anzeige()) anzeige->HintergrundZuruecksetzen();
}

void TTisch::PunkteZeileMerken(const std::string& schluessel, const ProSitz<std::int32_t>& summen) {
    // Each seat is written as length, &, name and total without a separator between the last two,
    // so a reader needs the length to split them. The name Süd with 412 points gives 3&Süd412,
    // because the ü counts once although it takes two bytes in UTF-8.
    std::string zeile = schluessel + "_" + Zahl(Runde) + "=";
    for (int s = 1; s <= 4; ++s) {
        const std::string name = Name(s);
        // The length in characters, as the log's single-byte text counts it.
        const auto laenge = std::count_if(
            name.begin(), name.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
        zeile += Zahl(static_cast<std::int32_t>(laenge)) + "&" + name + Zahl(summen[s]) + ",";
    }
    Programm().AblaufcodeZeileMerken(zeile);
}

TSchieber::TSchieber(spielart art) : TEinfacheSpielart(art) {
    CoiffeurTabelleLeeren();
}

// -1 marks a line not played yet, so that a real score of 0 stays distinct. Two teams with eight
// lines each make the 16 rounds after which CoiffeurRundeWerten ends the match.
void TSchieber::CoiffeurTabelleLeeren() {
    for (int t = 1; t <= 2; ++t)
        for (int r = 1; r <= 8; ++r) CoiffeurTabelle[t][r] = -1;
    CoiffeurjassPunkte = CoiffeurjassLeer();
    CoiffeurjassGegnerPunkte = CoiffeurjassLeer();
    CoiffeurSiegerGemeldet = false;
}

// The value depends on the line now in CoiffeurReihe, so it has to be asked for while that line is
// still the current one.
std::int32_t TSchieber::CoiffeurWert(std::int32_t punkte) const {
    return CoiffeurZeilenWert(punkte, CoiffeurReihe);
}

// The chance of the running match after a scored round: in the status text once the bank holds
// enough finished matches (offline only), and always into [C-Quote] (per mille and the expected
// totals of both teams).
void TSchieber::CoiffeurQuoteMelden(TTisch& tisch, std::string& text) {
    TCoiffeurQuote q;
    // Without an estimate neither the text nor the settings are touched.
    if (!tisch.Spieler().CoiffeurQuoteSchaetzen(tisch, CoiffeurTabelle, q)) return;
    // Per mille rounded to percent: 637 becomes 64. The other team is shown as 100 minus this, so
    // both add up to 100 despite the rounding.
    const std::int32_t prozent = (q.Chance[1] + 5) / 10;
    if (q.BankSaetze >= 20 && !tisch.Link().IstNetzSpiel())
        text += "  Quote: " + Zahl(prozent) + ":" + Zahl(100 - prozent);
    tisch.Programm().EinstellungSchreiben(
        "C-Quote", "Runde " + Zahl(tisch.Runde),
        Zahl(q.Chance[1]) + ":" + Zahl(q.Chance[2]) + ", " + Zahl(q.Erwartet[1]) + ":" + Zahl(q.Erwartet[2]));
}

void TSchieber::CoiffeurRundeWerten(TTisch& tisch, TSpielSituation& s) {
    const bool beendet = tisch.Runde >= 16;
    const int macher = IstSitz(s.TrumpfMacher) ? s.TrumpfMacher : 1;
    const int team = TeamVonSpieler(macher);
    const int reihe = CoiffeurReihe >= 1 && CoiffeurReihe <= 8 ? CoiffeurReihe : 1;
    // Only a match made by the trump maker's own team counts 257; if the opponents make it, the
    // maker's card points are entered.
    const std::int32_t rundenPunkte = s.Matsch == team ? 257 : s.Punkte[macher];
    // The entry comes before the end-of-match call, the totals and the estimate, since they all
    // read the table.
    CoiffeurTabelle[team][reihe] = rundenPunkte;
    if (beendet) tisch.Spieler().CoiffeurMatchBeendet(tisch, CoiffeurTabelle);
    // Index 0 is a filler, so the team numbers 1 and 2 can be used directly.
    const std::int32_t total[3] = {0, CoiffeurTeamTotal(CoiffeurTabelle, 1),
                                   CoiffeurTeamTotal(CoiffeurTabelle, 2)};
    // Only the team that made the trump gets the addition with its raw points and their value in
    // this line.
    auto zusatz = [&](int t) {
        return t == team ? " (" + Zahl(rundenPunkte) + "-> +" + Zahl(CoiffeurWert(rundenPunkte)) + ")"
                         : std::string();
    };
    std::string text = tisch.Name(1) + "+" + tisch.Name(3) + zusatz(1) + " gg. " + tisch.Name(2) + "+" +
                       tisch.Name(4) + zusatz(2) + "  Stand: " + Zahl(total[1]) + ":" + Zahl(total[2]);
    if (beendet) text += "   (Schlussresultat)";
    if (!beendet) CoiffeurQuoteMelden(tisch, text);
    // The totals are set from the table, not added up, so evaluating again would not count a round
    // twice. They have to be in place before the result is entered below.
    for (int i = 1; i <= 4; ++i) tisch.MatchStand[i] = total[TeamVonSpieler(i)];
    if (beendet) {
        if (tisch.Spielmodus == 1) {
            tisch.Programm().SchieberErgebnisEintragen(true, tisch.MatchStand);
        }
        tisch.set_state(151, Spiel_beendet);
        tisch.MatchBeendet = 1;
    }
    if (tisch.Online().IstOnlineVerbunden() && tisch.Link().IstServer())
        tisch.Online().SendeAnOnlineClient(
            218,
            (beendet ? std::string("Coiffeurschieber Schlussresultat ")
                     : "Coiffeurschieber nach Runde " + Zahl(tisch.Runde) + " ") +
                ": " + text,
            false);
    tisch.SetzeStatusBox(text);
    tisch.Entscheidungen().CoiffeurSchieberStandZeigen(tisch);
}

}  // namespace duzo
