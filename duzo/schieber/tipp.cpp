/*
 * Runs the computer's card search for the seat to move and turns the result into a German hint.
 * KartenTipp leaves other games to a substitute player; Tipp answers the cases that need no search
 * and otherwise searches. The search leaves the equally good cards, the expected points and the
 * reasons behind it, so SchieberKartenTipp has to read them before anything else is searched.
 */
#include "duzo/schieber/tipp.h"

#include "duzo/engine/kartespielen.h"
#include "duzo/engine/tisch.h"
#include "duzo/schieber/schieberspieler.h"

namespace duzo::schieber {

std::string SchieberKartenTipp(const TSpielSituation& s, int sitz, int karte, const TKartenListe& gleichGut,
                               int legalAnzahl, const std::string& denkText, std::int32_t erwartet,
                               std::int32_t punkte) {
    std::string text = denkText;
    if (!text.empty()) text += "\n";
    text += "Tipp :\nSpielen Sie " + KartenName(s.Hand[sitz][karte]) + ".\n";
    if (gleichGut.Anzahl <= 0) return text;
    std::string andere;
    int k = 0;
    for (int i = 0; i < gleichGut.Anzahl; ++i) {
        const int slot = gleichGut.Karten[i];
        if (slot == karte || !IstSlot(slot)) continue;
        andere += KartenName(s.Hand[sitz][slot]) + ", ";
        ++k;
    }
    // An expected total equal to the points already made means the search sees nothing more to
    // win.
    const bool keinePunkte = erwartet == punkte;
    // With 4 legal cards and k = 3 the recommended card and its equals are the whole choice, so
    // listing them would not help the player.
    if (k + 1 == legalAnzahl) {
        text += "\nEs spielt wohl keine Rolle, welche Karte du spielen wirst.";
        text += keinePunkte ? "\nDein Team wird wohl keine weiteren Punkte erzielen."
                            : "\nAll deine Karten sind gleich gut.";
    } else if (keinePunkte) {
        text += "\nEs spielt wahrscheinlich keine Rolle, welche Karte du spielen wirst.";
        text += "\nDein Team wird wohl keine weiteren Punkte erzielen.";
    } else if (!andere.empty()) {
        // Cuts the last ", ", which the loop puts after every name.
        andere.resize(andere.size() - 2);
        text += (k == 1 ? "Auch sehr gut ist " : "Auch sehr gut sind ") + andere + ".\n";
    }
    return text;
}

std::string TSchieberSpieler::Tipp(const TSpielSituation& situation, const TRegeln& regeln, bool training) {
    if (!training) return TippNurTraining;
    const int sitz = situation.AmZug;
    if (!IstSitz(sitz) || situation.KartenGespielt >= 36) return KeinTipp;
    const TKartenListe legal = ErlaubteKartenTrumpfspiel(situation);
    if (legal.Anzahl == 0) return KeinTipp;
    if (legal.Anzahl == 1) return EinzigeKarteTipp(situation.Hand[sitz][legal.Karten[0]]);
    const std::int32_t punkte = situation.Punkte[sitz];
    // The hint's card is not played: nothing is thought ahead from it.
    const bool voraus = KartenVoraus;
    KartenVoraus = false;
    const int karte = SchieberKarteWaehlen(tisch_.Runde, situation, regeln);
    // Restored right after the search, so that real moves think ahead again as they did before the
    // hint.
    KartenVoraus = voraus;
    const std::string text = SchieberKartenTipp(situation, sitz, karte, GleichGuteKarten, legal.Anzahl,
                                                dienste_.DenkTextLesen(), ErwarteteEigenePunkte, punkte);
    KartenPipelineLeeren();
    return text.empty() ? KeinTipp : text;
}

std::string TSchieberSpieler::KartenTipp(TTisch& tisch) {
    if (!IstSchieber(tisch.RegelnAktuell())) return ersatz_.KartenTipp(tisch);
    return Tipp(tisch.Spiel, tisch.RegelnAktuell(), true);
}

}  // namespace duzo::schieber
