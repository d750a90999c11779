#include "duzo/players/variantenspieler.h"

#include <exception>

#include "common/texte.h"
#include "duzo/engine/tisch.h"
#include "duzo/engine/zufall.h"

namespace duzo::players {

namespace {

// The Sticheln samples of a card by the seat's tactic (1, the default, thinks twice as long).
constexpr std::int32_t StichelnKartenGrund(std::int32_t taktik) {
    return taktik == 1 ? 200 : 100;
}

}  // namespace

TStaerke TVariantenSpieler::Staerke() const {
    TStaerke s;
    s.Spielmodus = tisch_.Spielmodus;
    s.Trainingsstaerke = tisch_.Trainingsstaerke;
    s.Schieberstaerke = tisch_.Schieberstaerke;
    s.SchieberstaerkeTR = tisch_.Schieberstaerke_TR;
    return s;
}

std::int32_t TVariantenSpieler::Aufwand(int sitz, std::int32_t grund) const {
    return RechenAufwandFuerName(tisch_.Name(sitz), grund, tisch_.Modus, Staerke());
}

void TVariantenSpieler::Melden(const std::string& text) const {
    tisch_.Programm().FehlerLoggen(text);
}

TFehlerMelder TVariantenSpieler::Melder() const {
    return [this](const std::string& text) { Melden(text); };
}

TAufwandFuer TVariantenSpieler::AufwandFuer(int sitz) const {
    return [this, sitz](std::int32_t grund) { return IstSitz(sitz) ? Aufwand(sitz, grund) : grund; };
}

const char* TVariantenSpieler::EigeneKarte(spielart modus) {
    switch (modus) {
        case Sticheansagen:
            return "StichelnKarteWaehlen";
        case Schellenjass:
            return "SchellenjassKarteWaehlen";
        case Molotow:
            return "MolotowKarteWaehlen";
        case WenigerMehr:
            return "WenigerMehrKarteWaehlen";
        case Schaufeldame:
            return "SchaufeldameKarteWaehlen";
        case Guggitaler:
            return "GuggitalerKarteWaehlen";
        case GuggitalerTutti:
            return "GuggitalerTuttiKarteWaehlen";
        case Schiltenober:
            return "SchiltenoberKarteWaehlen";
        default:
            return nullptr;
    }
}

TStichelnLage TVariantenSpieler::StichelnLage(int sitz, std::int32_t grund) const {
    const TSticheln& st = tisch_.Sticheln();
    TStichelnLage lage;
    lage.Ansagen = st.SticheAnsagen;
    lage.Hoechstbieter = st.Hoechstbietender;
    if (IstSitz(lage.Hoechstbieter) && lage.Ansagen[lage.Hoechstbieter] < 0)
        lage.Ansagen[lage.Hoechstbieter] = st.Hoechstgebot;
    lage.MatchStand = tisch_.MatchStand;
    lage.Ziel = tisch_.Wertung.StichelnZiel;
    lage.Stichproben = IstSitz(sitz) ? Aufwand(sitz, grund) : grund;
    lage.Melder = [this](const std::string& text) { Melden(text); };
    return lage;
}

TSchellenLage TVariantenSpieler::SchellenLage(int sitz) const {
    TSchellenLage lage;
    lage.MatchStand = tisch_.MatchStand;
    lage.Stichproben = IstSitz(sitz) ? Aufwand(sitz, 200) : 200;
    lage.Melder = [this](const std::string& text) { Melden(text); };
    return lage;
}

int TVariantenSpieler::ComputerKarteWaehlen(const TSpielSituation& situation, const TRegeln& regeln) {
    if (!EigeneKarte(regeln.Modus)) return ersatz_.ComputerKarteWaehlen(situation, regeln);
    const TKartenListe legal = ErlaubteKartenStandard(situation, regeln);
    if (legal.Anzahl <= 0) return 0;
    const int sitz = situation.AmZug;
    int karte = legal.Karten[0];
    const char* marke = EigeneKarte(regeln.Modus);
    try {
        if (regeln.Modus == Molotow) {
            karte = MolotowKarteWaehlen(situation, regeln, {AufwandFuer(sitz), Melder()});
        } else if (regeln.Modus == WenigerMehr) {
            karte = WenigerMehrKarteWaehlen(situation, regeln,
                                            {AufwandFuer(sitz), Melder(), tisch_.Wertung.Plusminus});
        } else if (regeln.Modus == Schaufeldame) {
            // Stage 1 or 2 of the offline tournament: the limit alone ends the match.
            const bool qualifikation =
                tisch_.Spielmodus == 0 && regeln.TurnierStufe >= 1 && regeln.TurnierStufe <= 2;
            karte = SchaufeldameKarteWaehlen(situation, regeln,
                                             {AufwandFuer(sitz), Melder(), tisch_.MatchStand, qualifikation});
        } else if (regeln.Modus == Guggitaler) {
            karte =
                GuggitalerKarteWaehlen(situation, regeln, {AufwandFuer(sitz), Melder(), tisch_.MatchStand});
        } else if (regeln.Modus == GuggitalerTutti) {
            karte = GuggitalerTuttiKarteWaehlen(situation, regeln,
                                                {AufwandFuer(sitz), Melder(), tisch_.MatchStand});
        } else if (regeln.Modus == Schiltenober) {
            karte = SchiltenoberKarteWaehlen(situation, regeln,
                                             {AufwandFuer(sitz), Melder(), tisch_.MatchStand,
                                              tisch_.Spielmodus == 0 ? regeln.TurnierStufe : 0});
        } else if (regeln.Modus == Sticheansagen) {
            const std::int32_t taktik =
                IstSitz(sitz) ? tisch_.EinstellungInt("Taktik", "Sticheln" + std::to_string(sitz), 1) : 1;
            karte = StichelnKarteWaehlen(situation, regeln, StichelnLage(sitz, StichelnKartenGrund(taktik)));
        } else {
            karte = SchellenjassKarteWaehlen(situation, regeln, SchellenLage(sitz));
        }
        ++Entscheidungen;
    } catch (const std::exception& e) {
        Melden(std::string(marke) + ": " + e.what());
        karte = legal.Karten[0];
    }
    return GueltigeKarteWaehlen(legal, karte);
}

void TVariantenSpieler::GeboteSchaetzen(TTisch& tisch) {
    TSticheln& st = tisch.Sticheln();
    try {
        ZufallsStartwertSetzen(0);
        // Seat 1's estimate too: the administrator's autoplay bids it and makes its trump.
        for (int s = 1; s <= 4; ++s) {
            // The name seeds the seat's look, so equal names see equal hands alike.
            ZufallsStartwertSetzen(common::TextPruefsumme(tisch.Name(s)));
            const TGebotsSchaetzung g = GebotSchaetzen(tisch.Spiel, tisch.RegelnAktuell(), s);
            st.Gebote[s] = g.Gebot;
            st.BevorzugterTrumpf[s] = g.Trumpf;
        }
        ++Entscheidungen;
    } catch (const std::exception& e) {
        Melden(std::string("GeboteSchaetzen: ") + e.what());
        ersatz_.GeboteSchaetzen(tisch);
    }
}

void TVariantenSpieler::GegnerGeboteSchaetzen(TTisch& tisch) {
    TSticheln& st = tisch.Sticheln();
    try {
        ZufallsStartwertSetzen(3000);
        for (int s = 2; s <= 4; ++s) {
            if (s == st.Hoechstbietender) continue;
            const std::int32_t r =
                GebotMitTrumpf(tisch.Spiel, tisch.RegelnAktuell(), s, st.BevorzugterTrumpf[s]);
            if (r > st.Gebote[s]) st.Gebote[s] = r;
        }
    } catch (const std::exception& e) {
        Melden(std::string("GegnerGeboteSchaetzen: ") + e.what());
    }
}

int TVariantenSpieler::SticheGebotBerechnen(const TSpielSituation& situation, int sitz, byte& trumpf) {
    try {
        ZufallsStartwertSetzen(0);
        const TGebotsSchaetzung g =
            GebotSchaetzen(situation, tisch_.RegelnAktuell(), IstSitz(sitz) ? sitz : 1);
        trumpf = g.Trumpf;
        return std::max(0, g.Gebot);
    } catch (const std::exception& e) {
        Melden(std::string("GebotTippSchaetzen: ") + e.what());
        return ersatz_.SticheGebotBerechnen(situation, sitz, trumpf);
    }
}

int TVariantenSpieler::SticheAnsageBerechnen(const TSpielSituation& situation, int sitz, int restAnsage) {
    try {
        const int a = IstSitz(sitz) ? sitz : 1;
        const std::int32_t n =
            SticheAnsage(situation, tisch_.RegelnAktuell(), a, StichelnLage(a, 300), restAnsage);
        ++Entscheidungen;
        return n;
    } catch (const std::exception& e) {
        Melden(std::string("SticheAnsageBerechnen: ") + e.what());
        return ersatz_.SticheAnsageBerechnen(situation, sitz, restAnsage);
    }
}

}  // namespace duzo::players
