// The table's use of the Weis, Stöck and match-end rules on the live record.
#include <algorithm>

#include "duzo/engine/tisch.h"
#include "duzo/engine/weis.h"

namespace duzo {

int TTisch::StoeckHalterLive() {
    return WerHatStoeck(Spiel, RegelnAktuell());
}

void TTisch::StoeckEinzelPruefen(int sitz, int slot) {
    StoeckPruefenEinzel(Spiel, RegelnAktuell(), sitz, slot);
}

void TTisch::StoeckTeamPruefen(int sitz, int slot) {
    StoeckPruefenTeam(Spiel, RegelnAktuell(), sitz, slot);
}

void TTisch::StoeckSiegPruefenLive() {
    if (Spiel.KartenGespielt == 4 && StoeckSiegPruefen(Spiel, RegelnAktuell(), MatchStand))
        MatchEntschieden = true;
}

bool TTisch::SpielZuEnde(const ProSitz<std::int32_t>& total) {
    return IstSpielZuEnde(Modus, total, Runde, RegelnAktuell());
}

// The first trick's order of the Weis search, and the marked cards alone of the seats that marked.
bool TTisch::WeisMarkenAnwenden(TWeisTisch& weisTisch, ProSitz<Feld<TKarte, 1, 9>>& haende) {
    const byte trumpf = Spiel.Trumpf;
    weisTisch.ErsterStichHoch = trumpf <= 3 || trumpf == obenabe || trumpf == obeslalom ? 1 : 0;
    weisTisch.NurAngeboten = ProSitz<byte>{};
    if (WeisMarkenGesetzt) {
        haende[1] = Spiel.Hand[1];
        for (int i = 1; i <= 9; ++i) haende[1][i].Offen = WeisMarken[i];
        weisTisch.NurAngeboten[1] = 1;
    }
    // A seat at another table shows what its player marked there.
    if (Link().IstNetzSpiel())
        for (int s = 2; s <= 4; ++s) {
            std::vector<int> karten;
            if (!Link().FremdeWeisMarken(Runde, s, karten)) continue;
            haende[s] = Spiel.Hand[s];
            for (int i = 1; i <= 9; ++i) {
                TKarte& k = haende[s][i];
                k.Offen =
                    std::find(karten.begin(), karten.end(), k.Farbe * 10 + k.Wert) != karten.end() ? 1 : 0;
            }
            weisTisch.NurAngeboten[s] = 1;
        }
    bool markiert = false;
    for (int s = 1; s <= 4; ++s) markiert = markiert || weisTisch.NurAngeboten[s];
    if (markiert) weisTisch.AnzeigeHaende = &haende;
    return markiert;
}

// The Weis of the round, found when the trump is known: the team with the best Weis scores all
// the Weis of both its seats, shown after the first trick.
void TTisch::WeisAnzeigeVorbereiten() {
    WeisAnzeigeSumme = 0;
    WeisStoeckSitz = 0;
    WeisAnzeigePunkte = ProSitz<std::int32_t>{};
    WeisPunkte = ProSitz<std::int32_t>{};
    AnsagbareWeise.fill(0);
    if (SpielartInfo(Modus).WeisBeimGeben) {
        EinzelWeisVorbereiten();
        return;
    }
    if (!Art().Info().TeamWeis || !Regeln.WeisenErlaubt || Spiel.Trumpf == leer || Spiel.Trumpf == geschoben)
        return;
    TSpielSituation kopie = Spiel;
    ProSitz<std::int32_t> punkte{}, schluessel{};
    TWeisTisch weisTisch;
    ProSitz<Feld<TKarte, 1, 9>> haende{};
    const bool markiert = WeisMarkenAnwenden(weisTisch, haende);
    WeiseErmitteln(kopie, RegelnAktuell(), false, Regeln.VierlingeExtra, punkte, !markiert, schluessel,
                   &weisTisch);
    int bester = 0;
    for (int s = 1; s <= 4; ++s)
        if (schluessel[s] > 0 && (bester == 0 || schluessel[s] > schluessel[bester])) bester = s;
    if (bester == 0) return;
    const int partner = bester > 2 ? bester - 2 : bester + 2;
    const int f = Regeln.SpielFaktor(Spiel.Trumpf);
    WeisAnzeigePunkte[bester] = punkte[bester] * f;
    WeisAnzeigePunkte[partner] = punkte[partner] * f;
    WeisAnzeigeSumme = WeisAnzeigePunkte[bester] + WeisAnzeigePunkte[partner];
    // The search marked the cards of each Weis found: Stöck inside a shown Weis are shown too.
    const byte trumpf = Spiel.Trumpf;
    if (trumpf >= 4) return;
    for (int s : {bester, partner}) {
        if (punkte[s] <= 0) continue;
        bool dame = false, koenig = false;
        for (int i = 1; i <= 9; ++i) {
            const TKarte& k = kopie.Hand[s][i];
            if (!k.Offen || k.Farbe != trumpf) continue;
            dame = dame || k.Wert == Dame;
            koenig = koenig || k.Wert == Koenig;
        }
        if (dame && koenig) WeisStoeckSitz = s;
    }
}

// Handjass and Misère Molotow: every seat's own Weis, found at the deal; the Stöck show with them.
// The human's Weis values are offered for his announcement.
void TTisch::EinzelWeisVorbereiten() {
    TSpielSituation kopie = Spiel;
    TWeisTisch weisTisch;
    weisTisch.SpieltMit = SpieltMit;
    weisTisch.AnsagbareWeise = AnsagbareWeise.data();
    ProSitz<Feld<TKarte, 1, 9>> haende{};
    const bool markiert = WeisMarkenAnwenden(weisTisch, haende);
    ProSitz<std::int32_t> punkte{}, schluessel{};
    WeiseErmitteln(kopie, RegelnAktuell(), false, Regeln.VierlingeExtra, punkte, !markiert, schluessel,
                   &weisTisch);
    WeisPunkte = punkte;
    WeisAnzeigePunkte = punkte;
    // The Stöck holder is not yet noted on the record here.
    const int stoeck = StoeckHalterLive();
    if (IstSitz(stoeck)) WeisAnzeigePunkte[stoeck] += 20;
    for (int s = 1; s <= 4; ++s) WeisAnzeigeSumme += WeisAnzeigePunkte[s];
}

void TTisch::WeisAnzeigen() {
    if (Anzeige() && Anzeige()->WeisAnzeigeZeigen(*this)) return;
    // Seat 1's Weis shows: its points (without the mode's factor) are his Weis of the round.
    const std::int32_t eigene = Art().Info().TeamWeis
                                    ? WeisAnzeigePunkte[1] / std::max(1, Regeln.SpielFaktor(Spiel.Trumpf))
                                    : WeisPunkte[1];
    if (eigene > 0) {
        // The other tables hear it once a round.
        const bool neu = WeisMachten[1].Runde != Runde;
        WeisMachten[1] = {eigene, Runde};
        if (neu && Link().IstNetzSpiel()) Link().SendeWeisMacht(Runde, 1, eigene);
    }
    if (!Art().Info().TeamWeis) {
        // Each seat keeps its own Weis for the round's evaluation.
        Spiel.WeisGezeigt = WeisAnzeigeSumme > 0;
        WeisAnzeigeSumme = 0;
        set_state(68, StatusNimmVomTisch_NachWeisen);
        return;
    }
    // No window shows them: the Weis are credited at once.
    int summe = 0;
    for (int s = 1; s <= 4; ++s) {
        WeisPunkte[s] = WeisAnzeigePunkte[s];
        summe += WeisAnzeigePunkte[s];
    }
    for (int s = 1; s <= 4; ++s)
        if (WeisAnzeigePunkte[s] > 0) {
            const int team = TeamVonSpieler(s);
            int gesamt = WeisAnzeigePunkte[team] + WeisAnzeigePunkte[team + 2];
            // Stöck shown inside the Weis count with it, once a round.
            const int h = WeisStoeckSitz;
            if (IstSitz(h) && RegelnAktuell().StoeckErlaubt && !Spiel.StoeckGewertet) {
                Spiel.StoeckGewertet = 1;
                if (Modus == MisereMolotow) {
                    Spiel.StoeckPunkte[h] = 20;
                } else {
                    const int b = 20 * Regeln.SpielFaktor(Spiel.Trumpf);
                    gesamt += b;
                    WeisPunkte[h] += b;
                }
            }
            Spiel.Punkte[team] += gesamt;
            Spiel.Punkte[team + 2] = Spiel.Punkte[team];
            break;
        }
    Spiel.WeisGezeigt = summe > 0;
    if (Spiel.WeisGezeigt) Spieler().WeisGezeigt(*this);
    WeisAnzeigeSumme = 0;
    set_state(68, PruefeAufStoeckWeis);
}

}  // namespace duzo

namespace duzo {

void TTisch::WeisKartenWahlOeffnen(status zustand, int gewaehlt, std::int32_t hoehe) {
    WeisWahl = {};
    WeisWahl.Zustand = zustand;
    WeisWahl.Gewaehlt = gewaehlt;
    WeisWahl.Hoehe = hoehe;
    // The bar: the best Weis of the seats that played before him in the first trick.
    const int aus =
        IstSitz(Spiel.Stiche[1].Ausspieler) ? Spiel.Stiche[1].Ausspieler : Spiel.AktStich.Ausspieler;
    TSpielSituation kopie = Spiel;
    ProSitz<std::int32_t> punkte{}, schluessel{};
    WeiseErmitteln(kopie, RegelnAktuell(), false, Regeln.VierlingeExtra, punkte, true, schluessel);
    for (int s = aus; IstSitz(s) && s != 1; s = NaechsterSpieler(s))
        WeisWahl.Schranke = std::max(WeisWahl.Schranke, schluessel[s]);
    // Nothing crossed out yet: every card of his Weis, or the marks he made in the first trick.
    if (!WeisMarkenGesetzt) {
        WeisMarken = WeisAusMarken(Spiel, RegelnAktuell(), Regeln.VierlingeExtra, nullptr).InWeis;
        WeisMarkenGesetzt = true;
    }
    set_state(310, zustand);
    Timer1Aus();
}

std::vector<int> TTisch::WeisPanelSlots() {
    const TMarkenWeis ganz = WeisAusMarken(Spiel, RegelnAktuell(), Regeln.VierlingeExtra, nullptr);
    std::vector<int> slots;
    for (int i = 1; i <= 9; ++i)
        if (ganz.InWeis[i]) slots.push_back(i);
    return slots;
}

void TTisch::WeisPanelKarteUmschalten(int index) {
    if (TischStatus < EinsWaehltWeiskarten || TischStatus > EinsWaehltWeisHoehe) return;
    const auto slots = WeisPanelSlots();
    if (index < 0 || index >= static_cast<int>(slots.size())) return;
    byte& m = WeisMarken[slots[static_cast<std::size_t>(index)]];
    m = m ? 0 : 1;
}

void TTisch::WeisKartenWahlOk() {
    if (TischStatus < EinsWaehltWeiskarten || TischStatus > EinsWaehltWeisHoehe) return;
    const TMarkenWeis w = WeisAusMarken(Spiel, RegelnAktuell(), Regeln.VierlingeExtra, &WeisMarken);
    const TWeisWahlPruefung p = WeisWahlPruefen(WeisWahl, w);
    if (!p.KartenStimmen || !p.HoeheStimmt) {
        // He cannot show less or other than he said: the closest choice that gives it is taken.
        if (const auto m =
                WeisMarkenBerichtigen(Spiel, RegelnAktuell(), Regeln.VierlingeExtra, WeisWahl, WeisMarken)) {
            WeisMarken = *m;
        } else {
            WeisMarken = WeisAusMarken(Spiel, RegelnAktuell(), Regeln.VierlingeExtra, nullptr).InWeis;
            Programm().FehlerLoggen("StillesWeisPatch\n" + std::string(StatusName(TischStatus)) +
                                    " gewaehlt=" + std::to_string(WeisWahl.Gewaehlt));
        }
    }
    WeisMarkenGesetzt = true;
    WeisKartenBestaetigt = true;
    Sitze.Computer(1).Spieler(*this).KartenPipelineLeeren();
    WeisAnzeigeVorbereiten();
    // The Weis step goes on with the confirmed cards.
    set_state(311, WeisAnzeige);
    Timer1.Interval = 50;
    Timer1Ein();
}

}  // namespace duzo
