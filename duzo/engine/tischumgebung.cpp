#include "duzo/engine/tischumgebung.h"

#include <chrono>
#include <cstdio>

#include "duzo/engine/geberumgebung.h"
#include "duzo/engine/tisch.h"
#include "duzo/engine/zufall.h"

namespace duzo {

namespace {
int LaengsteFarbe(const TSpielSituation& situation, int sitz, int* anzahlAus);
}  // namespace

void TTischUmgebung::FehlerLoggen(const std::string& text) {
    std::fprintf(stderr, "FehlerLoggen: %s\n", text.c_str());
}

std::uint32_t TTischUmgebung::TickZahl() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::string TTischUmgebung::EditionsText(int art) {
    return art == 1 ? "Duzo" : "";
}

void TTischUmgebung::InfoMeldung(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
}

void TTischUmgebung::FehlerMeldung(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
}

bool TTischUmgebung::FrageJaNein(const std::string& text, const std::string& titel, bool standard) {
    std::fprintf(stderr, "%s: %s [%s]\n", titel.c_str(), text.c_str(), standard ? "Ja" : "Nein");
    return standard;
}

std::string TTischUmgebung::SpielerName(int sitz) {
    static const char* const namen[5] = {"", "Sie", "Paula", "Hans", "Vreni"};
    return sitz >= 1 && sitz <= 4 ? namen[sitz] : "";
}

int TTischUmgebung::SchieberTrumpfMachenZeigen(TTisch& tisch) {
    byte trumpf = leer;
    const bool nachSchieben = tisch.TischStatus == TSchieber_1MachtGeschoben;
    if (!SchieberTrumpfWaehlen(tisch.Spiel, 1, nachSchieben, tisch.MatchStand, trumpf)) trumpf = geschoben;
    tisch.SchieberTrumpfDialogWahl(trumpf);
    return 1;
}

void TTischUmgebung::SidiBietenAblauf(TTisch& tisch) {
    tisch.SidiStandardKontrakt();
}

void TTischUmgebung::SlalomObeOderUndeZeigen(TTisch& tisch) {
    tisch.SlalomRichtung = obeslalom;
}

int TTischUmgebung::ComputerKarteWaehlen(const TSpielSituation& situation, const TRegeln& regeln) {
    const TKartenListe liste = ErlaubteKarten(situation, regeln);
    if (liste.Anzahl <= 0) return 0;
    return GueltigeKarteWaehlen(liste, 0);
}

bool TTischUmgebung::SchieberTrumpfWaehlen(const TSpielSituation& situation, int sitz, bool nachSchieben,
                                           const ProSitz<std::int32_t>&, byte& trumpf) {
    int besteAnzahl = 0;
    const int beste = LaengsteFarbe(situation, IstSitz(sitz) ? sitz : 1, &besteAnzahl);
    if (!nachSchieben && besteAnzahl < 4) {
        trumpf = geschoben;
        return false;
    }
    trumpf = static_cast<byte>(beste);
    return true;
}

namespace {
// The suit with the most cards of the seat (the most trump points on a tie).
int LaengsteFarbe(const TSpielSituation& situation, int sitz, int* anzahlAus = nullptr) {
    int beste = 0, besteAnzahl = -1, bestePunkte = -1;
    for (int f = 0; f <= 3; ++f) {
        int anzahl = 0, punkte = 0;
        for (const TKarte& k : situation.Hand[sitz])
            if (!k.Gespielt && k.Farbe == f) {
                ++anzahl;
                punkte += PunkteTrumpf[k.Wert];
            }
        if (anzahl > besteAnzahl || (anzahl == besteAnzahl && punkte > bestePunkte)) {
            beste = f;
            besteAnzahl = anzahl;
            bestePunkte = punkte;
        }
    }
    if (anzahlAus) *anzahlAus = besteAnzahl;
    return beste;
}

int KartenAbRang(const TSpielSituation& situation, int sitz, int rang) {
    int n = 0;
    for (const TKarte& k : situation.Hand[sitz])
        if (!k.Gespielt && k.Wert >= rang) ++n;
    return n;
}
}  // namespace

byte TTischUmgebung::DifferenzlerTrumpfWaehlen(const TSpielSituation& situation, int sitz) {
    return static_cast<byte>(LaengsteFarbe(situation, IstSitz(sitz) ? sitz : 1));
}

void TTischUmgebung::DiffTrumpfenZeigen(TTisch& tisch) {
    tisch.DiffTrumpfGewaehlt(DifferenzlerTrumpfWaehlen(tisch.Spiel, 1));
}

void TTischUmgebung::GeboteSchaetzen(TTisch& tisch) {
    for (int s = 2; s <= 4; ++s) {
        tisch.Gebote[s] = KartenAbRang(tisch.Spiel, s, Koenig);
        tisch.BevorzugterTrumpf[s] = static_cast<byte>(LaengsteFarbe(tisch.Spiel, s));
    }
}

int TTischUmgebung::SticheAnsageBerechnen(const TSpielSituation& situation, int sitz, int restAnsage) {
    int n = KartenAbRang(situation, sitz, As);
    if (n == restAnsage) n = n > 0 ? n - 1 : 1;
    return n;
}

void TTischUmgebung::ZufallAusUhr() {
    ZufallsStartwertAusUhr();
}

std::int32_t TTischUmgebung::MinutenSeitJahresbeginn() {
    return StandardGeberUmgebung().MinutenSeitJahresbeginn();
}

TTischUmgebung& StandardTischUmgebung() {
    static TTischUmgebung umgebung;
    return umgebung;
}

int GueltigeKarteWaehlen(const TKartenListe& liste, int vorschlag) {
    for (int i = 0; i < liste.Anzahl; ++i)
        if (liste.Karten[i] == vorschlag) return vorschlag;
    return liste.Karten[Random(liste.Anzahl)];
}

}  // namespace duzo
