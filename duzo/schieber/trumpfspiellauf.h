#pragma once
// The working state of one suit-trump card decision, shared by the units of its phases.

#include <cstdint>
#include <exception>
#include <string>

#include "duzo/schieber/trumpfspielsuche.h"

namespace duzo::schieber {

inline constexpr int Zensus = 500;

// The state of one decision.
struct TTrumpfspielSuche::Lauf {
    const TTrumpfspielAuftrag& a;
    TErgebnisBloecke& b;
    TTrumpfspielErgebnis& e;
    const TSpielSituation& S;
    TKartenHaeufigkeit& H;  // the real-play table
    int Ich = 0, Sicht = 0, Partner = 0, Naechster = 0, G1 = 0, G2 = 0, T = 0, Rest = 0, Puffer = 0;
    bool Nested = false;
    TKartenListe Kandidaten{};
    int Ergebnis = -1;
    std::uint32_t Start = 0;
    // Census (not in the first trick of a Sidi Barrani round).
    int N = Zensus;
    bool MitZensus = true;
    bool Sidi = false;
    bool GegnerKoennenTrumpf = false, PartnerHatTrumpf = false, IchHabeTrumpf = false;
    int GegnerSicherTruempfe = 0, UnsereTruempfe = 0, Lernlimit = 0;
    bool SicherBeimPartner[36] = {};
    bool GemerktAktiv = false;
    TKartenListe Gemerkt{};
    // Simulation.
    bool GegnerOhnePunkte = true;
    int KartenStichSiege[36] = {};
    int Beste[10] = {};
    int MaxBeste = 0, MatchEnde = 0, Schlecht = 0, Arm = 0, LetzteChance = 0;
    bool StoeckZiel = false;
    ProSitz<std::int32_t> GesichertePunkte{};
    // Filters and selection.
    bool AlleGleich = false, NurWirTrumpf = false;
    int BesteChance = -1, BesteEigene = -1, BesteNaechster = -1, BesterPunktwert = 100;

    Lauf(const TTrumpfspielAuftrag& auftrag, TErgebnisBloecke& bloecke, TTrumpfspielErgebnis& ergebnis,
         TKartenHaeufigkeit& h)
        : a(auftrag), b(bloecke), e(ergebnis), S(auftrag.Situation), H(h) {}

    const TKarte& Karte(int slot) const { return S.Hand[Ich][slot]; }
    bool Trumpf(int slot) const { return IstSlot(slot) && IstTrumpfKarte(S, Karte(slot)); }
    bool Folgt() const { return S.KartenGespielt % 4 != 0; }
    int Position() const { return S.KartenGespielt % 4; }  // 0 leads, 3 plays fourth
    // The slot of a card Ich still holds, 0 otherwise.
    int EigenerSlot(int farbe, int wert) const {
        const int i = KartenIndex(farbe, wert);
        return S.Besitzer[i] == Ich && IstSlot(S.Platz[i]) ? S.Platz[i] : 0;
    }
    bool GegnerHielt(int index) const { return H.Anzahl[G1][index] > 0 || H.Anzahl[G2][index] > 0; }
    bool HieltTrumpf(int sitz) const { return H.HatTrumpf(sitz, T); }
    bool BeideGegnerBlank() const { return S.Blank[G1][T] && S.Blank[G2][T]; }
};

namespace trumpfspiel {
// Candidates that satisfy a rule; the list is replaced only when some but not all are kept.
template <class F>
inline bool EinigeNichtAlle(TKartenListe& kandidaten, F behalten) {
    const TKartenListe r = ListeFiltern(kandidaten, behalten);
    if (r.Anzahl == 0 || r.Anzahl == kandidaten.Anzahl) return false;
    kandidaten = r;
    return true;
}

// A whole setting value as a number; false for an empty or partly numeric text.
inline bool Ganzzahl(const std::string& text, int& wert) {
    if (text.empty()) return false;
    try {
        std::size_t n = 0;
        wert = std::stoi(text, &n);
        return n == text.size();
    } catch (const std::exception&) {
        return false;
    }
}
}  // namespace trumpfspiel

}  // namespace duzo::schieber
