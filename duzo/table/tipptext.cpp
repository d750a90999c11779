/*
 * Builds two kinds of guidance for the human at seat 1: the hint he asks for and the short notice
 * of what the table waits for. TippText chooses by table state, often by game kind too, and hands
 * over to small helpers that let seat 1's computer player calculate and put the result into a
 * German sentence. A helper without advice leaves the text empty, which TippText turns into
 * KeinTipp. WarteHinweis merely reads the table, whereas the hint runs the computer player on it
 * and writes the human's estimate into the Differenzler data first.
 */
#include "duzo/table/tipptext.h"

#include "duzo/engine/regeln.h"
#include "duzo/engine/sitze/sitz.h"
#include "duzo/engine/spielarten/arten.h"
#include "duzo/engine/tisch.h"
#include "duzo/engine/umgebung/computerspieler.h"
#include "duzo/engine/umgebung/tischanzeige.h"
#include "duzo/engine/umgebung/tischlink.h"
#include "duzo/engine/zufall.h"

namespace duzo::table {

namespace {

const char* const WeiterspielenText = "Weiterspielen?\nDann drücken Sie doch bitte auf die linke Maustaste.";

std::string Zahl(std::int32_t n) {
    return std::to_string(n);
}

// Seat 1's estimate and the computer's further proposals (those equal to it left out).
std::string DiffTipp(const TDifferenzler& diff) {
    // A negative number stands for no proposal. With an own estimate of 30 and further proposals
    // 30 and 35, the first is dropped, 35 moves up into its place and the text offers a single
    // further tip.
    const std::int32_t eigene = diff.Ansage[1];
    std::string text = "Tipp : Sagen Sie " + Zahl(eigene) + " Punkte an.\n\n";
    std::int32_t erster = diff.WeitereVorschlaege[0], zweiter = diff.WeitereVorschlaege[1];
    if (zweiter == eigene) zweiter = -1;
    if (erster == eigene) {
        erster = zweiter;
        zweiter = -1;
    }
    if (erster < 0) return text;
    if (zweiter < 0) return text + "Weiterer Tip : " + Zahl(erster) + ".";
    text += "Weitere Tips : " + Zahl(erster) + ", " + Zahl(zweiter) + ", ";
    // The last number carries the list's ", " as well; these two characters go before the full
    // stop is set.
    text.resize(text.size() - 2);
    return text + ".\n";
}

// The calculated bid has to beat the standing one. At a highest bid of 5, a calculated 5 already
// gives the advice not to go higher; plain "do not bid" appears when both are 0.
std::string BietTipp(TTisch& tisch) {
    const TSticheln& sticheln = tisch.Sticheln();
    byte trumpf = leer;
    const int gebot = tisch.Sitze.Computer(1).Spieler(tisch).SticheGebotBerechnen(tisch.Spiel, 1, trumpf);
    if (gebot == 0 && sticheln.Hoechstgebot == 0) return "Tipp : Bieten Sie nicht.";
    if (gebot > sticheln.Hoechstgebot)
        return "Tipp : Bieten Sie " + Zahl(gebot) + ", " + TrumpfName(trumpf) + ".";
    return "Tipp : Bieten Sie nicht höher.";
}

// Calculates the bid anew instead of remembering it. The trump found belongs to that bid, so it is
// recommended when the bid equals the highest one standing; with a different result the human is
// sent to choose for himself.
std::string SticheTrumpfTipp(TTisch& tisch) {
    byte trumpf = leer;
    const int gebot = tisch.Sitze.Computer(1).Spieler(tisch).SticheGebotBerechnen(tisch.Spiel, 1, trumpf);
    if (gebot == tisch.Sticheln().Hoechstgebot)
        return "Tipp : Machen Sie " + std::string(TrumpfName(trumpf)) + " Trumpf.";
    return "Tipp : Suchen Sie sich Ihren Trumpf doch selbst aus.";
}

std::string SticheAnsageTipp(TTisch& tisch) {
    const int n = tisch.Sitze.Computer(1).Spieler(tisch).SticheAnsageBerechnen(tisch.Spiel, 1,
                                                                               tisch.Sticheln().RestAnsage);
    return "Tipp : Sagen Sie " + Zahl(n) + (n == 1 ? " Stich an." : " Stiche an.");
}

bool IstSchieberArt(spielart art) {
    return art == AlveraSchieber || art == TurnierSchieber;
}

// The card the computer would play for seat 1: the Schieber player names it with its reasons;
// every other kind asks the computer seat that plays for the human under autoplay.
std::string KartenTipp(TTisch& tisch) {
    TComputerSitz& sitz = tisch.Sitze.Computer(1);
    if (IstSchieberArt(tisch.Modus)) return sitz.Spieler(tisch).KartenTipp(tisch);
    const TKartenListe legal = ErlaubteKarten(tisch.Spiel, tisch.RegelnAktuell());
    // No legal card leaves the hint empty. A single one needs no search and is named directly; the
    // list holds slots of seat 1's hand, not cards.
    if (legal.Anzahl <= 0) return {};
    if (legal.Anzahl == 1) return EinzigeKarteTipp(tisch.Spiel.Hand[1][legal.Karten[0]]);
    // The chooser reads seat 1's estimate as the one the human announced.
    if (tisch.Modus == Differenzler) tisch.Diff().Ansage[1] = tisch.Diff().EigeneAnsage;
    const int karte = sitz.Karte(tisch);
    // The answer is checked before it serves as an index: a value that is no slot, or a slot whose
    // card is already played, gives an empty text.
    if (!IstSlot(karte) || tisch.Spiel.Hand[1][karte].Gespielt) return {};
    std::string text = "Tipp :\nSpielen Sie " + KartenName(tisch.Spiel.Hand[1][karte]) + ".";
    if (tisch.Modus == WenigerMehr || tisch.Modus == SidiBarrani) text += "\n";
    return text;
}

}  // namespace

std::string TippText(TTisch& tisch, const TTippLage& lage) {
    if (!lage.Training) return TippNurTraining;
    // The searches draw from the game's generator; the next deal must not notice the hint.
    const ZufallsStartwertMerken zufall;
    std::string text;
    switch (tisch.TischStatus) {
        case Warte_auf_Eingabe:
            if (tisch.Modus == Differenzler) text = DiffTipp(tisch.Diff());
            break;
        case bieten_1:
            if (tisch.Modus == Sticheansagen) text = BietTipp(tisch);
            break;
        case trumpfe_1:
            if (tisch.Modus == Sticheansagen) text = SticheTrumpfTipp(tisch);
            break;
        case sage_1:
            if (tisch.Modus == Sticheansagen) text = SticheAnsageTipp(tisch);
            break;
        case Spiel_beendet:
            // In a net game the organiser chooses the next game. A client is therefore told to
            // wait or leave, while the organiser and a local player are sent to the menu.
            if (tisch.Link().IstNetzSpiel() && !tisch.Link().IstServer())
                text =
                    "Der Spielorganisator wählt ein neues Spiel\noder Sie können den Tisch verlassen über "
                    "das "
                    "Menu\nDuzo -> Spieltisch verlassen.";
            else
                text = "Der Tip des Tages : \nWählen Sie ein Spiel unter dem Menüpunkt \"Duzo !\".";
            break;
        case Fertig:
            if (lage.NamenFelder)
                text =
                    "Geben Sie ins obere Feld Ihren Namen ein.\nIm unteren Feld geben Sie Ihr Passwort "
                    "ein.\nWenn Sie ein Passwort eingeben, dann spielen Sie im Matchmodus (d.h. Ihre "
                    "Resultate "
                    "werden in die Ranglisten aufgenommen), sonst spielen Sie im Trainingsmodus.";
            else
                text =
                    "Tipp : Spielen Sie dieses Spiel möglichst oft.\n\nWählen Sie ein Spiel unter dem "
                    "Menüpunkt "
                    "\"Duzo !\".";
            break;
        case statusNimmvomtisch:
            text = "Der gute Tip: " +
                   (tisch.Anzeige() ? tisch.Anzeige()->StichReinnehmenText() : StichReinnehmenMausText);
            break;
        case WarteAufGeben:
            text = WeiterspielenText;
            break;
        case Im_Spiel:
            // At another seat's turn, or before the deal is done, the text stays empty and the
            // answer is KeinTipp.
            if (tisch.Spiel.AmZug == 1 && tisch.KartenGegeben) text = KartenTipp(tisch);
            break;
        default:
            break;
    }
    return text.empty() ? KeinTipp : text;
}

// Both buttons on and both off lead to the same general wording; a single button is named when it
// alone is on.
std::string StichReinnehmenText(bool links, bool rechts) {
    if (links && !rechts) return "Den Stich nehmen Sie durch Click auf die linke Maustaste rein.";
    if (rechts && !links) return "Den Stich nehmen Sie durch Click auf die rechte Maustaste rein.";
    return StichReinnehmenMausText;
}

std::string WarteHinweis(const TTisch& tisch, const TWarteLage& lage) {
    if (lage.Autoplay) return {};
    const auto st = tisch.TischStatus;
    if ((st == statusNimmvomtisch || st == StatusNimmVomTisch_NachWeisen) && !lage.AutomatischRein)
        return lage.StichText;
    if (st == WarteAufGeben && tisch.WeiterAngefordert) return WeiterspielenText;
    // His lead is said by the status line; when he follows, the others' cards lie on the table
    // and only this says that the trick waits for his.
    const TSpielSituation& s = tisch.Spiel;
    // KartenGespielt counts over the round, so its remainder by 4 is the number of cards in the
    // running trick. At 8 he leads and gets no notice; at 9, 10 or 11 others have played before
    // him. At 36 the nine tricks are over.
    if (st == Im_Spiel && tisch.KartenGegeben && s.AmZug == 1 && tisch.SpieltMit[1] &&
        s.KartenGespielt % 4 != 0 && s.KartenGespielt < 36)
        return AmZugText;
    return {};
}

}  // namespace duzo::table
