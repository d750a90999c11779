#include "duzo/players/variantenspieler.h"

#include <exception>

#include "common/texte.h"
#include "duzo/engine/tisch.h"
#include "duzo/engine/zufall.h"
#include "duzo/players/sidibietthread.h"

namespace duzo::players {

namespace {

// The Sticheln samples of a card by the seat's tactic (1, the default, thinks twice as long).
constexpr std::int32_t StichelnKartenGrund(std::int32_t taktik) {
    return taktik == 1 ? 200 : 100;
}

}  // namespace

TVariantenSpieler::TVariantenSpieler(TTisch& tisch, TComputerSpieler& ersatz)
    : tisch_(tisch),
      ersatz_(ersatz),
      sidi_(std::make_unique<TSidiSpieler>(tisch, [this](int sitz) { return Aufwand(sitz, 60); })) {
    tisch_.Arten.Objekt<TSidiBarrani>(SidiBarrani).Bieter = sidi_.get();
}

// The program's table goes before its players: the kind's bidder is not touched here.
TVariantenSpieler::~TVariantenSpieler() = default;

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
    if (regeln.Modus == SidiBarrani) {
        const TKartenListe legal = ErlaubteKartenStandard(situation, regeln);
        if (legal.Anzahl <= 0) return 0;
        int karte = legal.Karten[0];
        try {
            karte = sidi_->KarteWaehlen(situation, regeln);
            ++Entscheidungen;
        } catch (const std::exception& e) {
            Melden(std::string("sidiwelche: ") + e.what());
        }
        return GueltigeKarteWaehlen(legal, karte);
    }
    if (regeln.Modus != Sticheansagen && regeln.Modus != Schellenjass)
        return ersatz_.ComputerKarteWaehlen(situation, regeln);
    const TKartenListe legal = ErlaubteKartenStandard(situation, regeln);
    if (legal.Anzahl <= 0) return 0;
    const int sitz = situation.AmZug;
    int karte = legal.Karten[0];
    const char* marke = regeln.Modus == Sticheansagen ? "StichelnKarteWaehlen" : "SchellenjassKarteWaehlen";
    try {
        if (regeln.Modus == Sticheansagen) {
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
