#include "duzo/schieber/endsuche.h"

#include <algorithm>
#include <bit>

#include "duzo/engine/kartespielen.h"
#include "duzo/schieber/stellungspruefung.h"

namespace duzo::schieber {

namespace {

constexpr int Unendlich = 1 << 20;
constexpr int TabellenBits = 16;
constexpr std::uint64_t TabellenMaske = (std::uint64_t{1} << TabellenBits) - 1;

enum : byte { Leer = 0, Exakt = 1, Unten = 2, Oben = 3 };

// Zobrist keys: one per card and holder, per leader, per Matsch state.
struct Zufallsschluessel {
    std::uint64_t karte[36][5];
    std::uint64_t fuehrt[5];
    std::uint64_t matsch[4];
};

constexpr std::uint64_t Mischen(std::uint64_t& x) {
    x += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr Zufallsschluessel SchluesselBauen() {
    Zufallsschluessel z{};
    std::uint64_t x = 20261214;
    for (auto& k : z.karte)
        for (auto& h : k) h = Mischen(x);
    for (auto& f : z.fuehrt) f = Mischen(x);
    for (auto& m : z.matsch) m = Mischen(x);
    return z;
}

constexpr Zufallsschluessel Zobrist = SchluesselBauen();

int Vorsprung(const TSpielSituation& s) {
    return s.Punkte[1] - s.Punkte[2];
}

// The seat's moves among the legal cards `maske`, one per run of equivalent cards: same suit and
// points, no card of another seat (or of the current trick) between them in strength; the trump
// Buur stands alone (it need not follow trump). Strong cards first, the table's move before all.
void SpielzuegeOrdnen(const TSpielSituation& s, int p, unsigned maske, bool stichAnfang, int tabellenZug,
                      int (&zuege)[9], int& anzahl) {
    int lauf[10] = {};
    {
        std::uint64_t aufTisch = 0;
        for (const TKarte& k : s.AktStich.Karten)
            if (k.Gespielt && IstGueltigeKarte(k)) aufTisch |= std::uint64_t{1} << KartenIndex(k);
        static constexpr byte Rang[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
        static constexpr byte Trumpf[9] = {Wert6, Wert7, Wert8, Wert10, Dame, Koenig, As, Nell, Buur};
        // Only the runs of the suits the seat may play are read, and each suit numbers its own.
        unsigned farben = 0;
        for (unsigned m = maske; m; m &= m - 1)
            farben |= 1u << (s.Hand[p][std::countr_zero(m) + 1].Farbe & 3);
        for (int f = 0; f < 4; ++f) {
            if (!(farben >> f & 1)) continue;
            const byte* folge = f == s.Trumpf ? Trumpf : Rang;
            int nr = f * 16 + 1;
            for (int i = 0; i < 9; ++i) {
                const int c = KartenIndex(f, folge[i]);
                if (aufTisch >> c & 1) {
                    ++nr;
                } else if (!s.KarteWeg[c]) {
                    if (s.Besitzer[c] != p)
                        ++nr;
                    else if (IstSlot(s.Platz[c]))
                        lauf[s.Platz[c]] = f == s.Trumpf && folge[i] == Buur ? 100 + f : nr;
                }
            }
        }
    }
    anzahl = 0;
    for (int slot = 1; slot <= 9; ++slot) {
        if (!(maske >> (slot - 1) & 1)) continue;
        const TKarte& k = s.Hand[p][slot];
        bool doppelt = false;
        for (int i = 0; i < anzahl && !doppelt; ++i) {
            const TKarte& o = s.Hand[p][zuege[i]];
            doppelt = lauf[zuege[i]] == lauf[slot] && o.Punktwert == k.Punktwert && lauf[slot] < 100;
        }
        if (!doppelt) zuege[anzahl++] = slot;
    }
    const int farbe = stichAnfang ? -1 : s.AusFarbe;
    auto rang = [&](int slot) {
        const TKarte& k = s.Hand[p][slot];
        const int st = farbe >= 0 && farbe <= 3 ? k.Staerke[farbe] : k.Staerke[k.Farbe];
        return (slot == tabellenZug ? 1 << 16 : 0) + st * 64 + k.Punktwert;
    };
    int werte[9];
    for (int i = 0; i < anzahl; ++i) {
        const int z = zuege[i], r = rang(z);
        int j = i;
        for (; j > 0 && werte[j - 1] < r; --j) {
            werte[j] = werte[j - 1];
            zuege[j] = zuege[j - 1];
        }
        werte[j] = r;
        zuege[j] = z;
    }
}

}  // namespace

struct TEndsuche::Eintrag {
    std::uint64_t schluessel;
    std::int32_t wert;
    byte zug;
    byte art;
    std::uint16_t lauf;  // the solve that wrote it
};

TEndsuche::TEndsuche()
    : stellung_(new TSpielSituation()),
      rueckweg_(new TKartenRueckweg[37]),
      tabelle_(new Eintrag[TabellenMaske + 1]()) {}
TEndsuche::~TEndsuche() = default;

TEndsuche& EndsucheDesThreads() {
    thread_local TEndsuche suche;
    return suche;
}

namespace {

// The key's share of a card still in play: which seat holds it.
std::uint64_t KartenSchluessel(const TSpielSituation& s, int i) {
    return s.KarteWeg[i] ? 0 : Zobrist.karte[i][s.Besitzer[i] <= 4 ? s.Besitzer[i] : 0];
}

std::uint64_t AlleKartenSchluessel(const TSpielSituation& s) {
    std::uint64_t k = 0;
    for (int i = 0; i < 36; ++i) k ^= KartenSchluessel(s, i);
    return k;
}

// Whether each team has taken every trick so far (the Matsch still open to it): bit 1 team 1,
// bit 0 team 2.
int MatschOffen(const TSpielSituation& s) {
    bool alle[3] = {true, true, true};
    for (int q = 1; q < s.StichNr && q <= 9; ++q) alle[3 - TeamVonSpieler(s.Stiche[q].Gewinner)] = false;
    return alle[1] * 2 + alle[2];
}

}  // namespace

std::uint64_t TEndsuche::Schluessel(const TSpielSituation& s) const {
    // The cards' share is kept up to date by the card plays of the search.
    return regelSchluessel_ ^ Zobrist.fuehrt[IstSitz(s.AmZug) ? s.AmZug : 0] ^ kartenSchluessel_ ^
           Zobrist.matsch[MatschOffen(s)];
}

void TEndsuche::TabelleVorladen(const TSpielSituation& s, int p, const int* zuege, int anzahl) const {
    // The fourth card of a trick: each move's next position is a trick start that reads the table,
    // whose entries lie mostly outside the cache. The winner follows from the card's strength as
    // the card play finds it; a wrong guess costs only the fetch.
    const int offen = MatschOffen(s);
    const int aus = s.AusFarbe & 3;
    for (int i = 0; i < anzahl; ++i) {
        const TKarte& k = s.Hand[p][zuege[i]];
        const int w = k.Staerke[aus] > s.StichStaerke ? p : s.StichHalter;
        if (!IstSitz(w)) continue;
        const int danach = offen & (TeamVonSpieler(w) == 1 ? 2 : 1);
        const std::uint64_t schluessel = regelSchluessel_ ^ Zobrist.fuehrt[w] ^ kartenSchluessel_ ^
                                         KartenSchluessel(s, KartenIndex(k)) ^ Zobrist.matsch[danach];
        __builtin_prefetch(&tabelle_[schluessel & TabellenMaske]);
    }
}

void TEndsuche::Vorbereiten(const TSpielSituation& s, const TRegeln& r, unsigned maximiert) {
    regeln_ = &r;
    maximiert_ = maximiert;
    // Everything the scoring reads besides the cards: a table entry of another game never matches.
    std::uint64_t x = 0x5EED;
    std::uint64_t k =
        Mischen(x) * (s.Trumpf + 1) ^ Mischen(x) * static_cast<std::uint64_t>(r.Bewertung(s.Trumpf) + 7);
    k ^= Mischen(x) * static_cast<std::uint64_t>(r.MatchBonus + 3) ^ Mischen(x) * (r.CoiffeurArt + 1u);
    k ^= Mischen(x) * (r.CoiffeurRundenTrumpf[((r.Runde % 10) + 10) % 10] + 1u) ^ Mischen(x) * (r.Modus + 1u);
    k ^= Mischen(x) * (s.SidiUnterModus + 1u) ^ Mischen(x) * (maximiert + 11u);
    for (int sitz = 1; sitz <= 4; ++sitz)
        for (const TKarte& karte : s.Hand[sitz])
            if (IstGueltigeKarte(karte))
                k ^= Zobrist.karte[KartenIndex(karte)][0] * static_cast<std::uint64_t>(karte.Punktwert + 1);
    regelSchluessel_ = k;
}

int TEndsuche::Suche(int tiefe, int alpha, int beta) {
    TSpielSituation& s = *stellung_;
    ++Knoten;
    // No line below a node that returns before it tries a move (a table entry ends the search).
    laenge_[tiefe] = 0;
    if (s.KartenGespielt >= 36 || !IstSitz(s.AmZug)) return 0;
    const bool stichAnfang = s.KartenGespielt % 4 == 0;
    const int alphaVorher = alpha, betaVorher = beta;
    Eintrag* e = nullptr;
    std::uint64_t schluessel = 0;
    int tabellenZug = 0;
    if (stichAnfang) {
        schluessel = Schluessel(s);
        e = &tabelle_[schluessel & TabellenMaske];
        if (e->art != Leer && e->lauf == lauf_ && e->schluessel == schluessel) {
            tabellenZug = e->zug;
            if (e->art == Exakt) {
                besterZug_[tiefe] = e->zug;
                return e->wert;
            }
            if (e->art == Unten) alpha = std::max(alpha, e->wert);
            if (e->art == Oben) beta = std::min(beta, e->wert);
            if (alpha >= beta) {
                besterZug_[tiefe] = e->zug;
                return e->wert;
            }
        }
    }
    const unsigned maske = ErlaubteKartenMaskeTrumpfspiel(s);
    if (!maske) return 0;
    const int p = s.AmZug;
    const bool max = maximiert_ >> (p - 1) & 1;

    int zuege[9], anzahl = 0;
    if (!(maske & (maske - 1))) {
        // A forced card: no runs to find and nothing to order. (A bit test: std::has_single_bit
        // calls the compiler library's popcount on this target.)
        zuege[anzahl++] = std::countr_zero(maske) + 1;
    } else {
        SpielzuegeOrdnen(s, p, maske, stichAnfang, tabellenZug, zuege, anzahl);
    }

    if (s.KartenGespielt % 4 == 3 && s.KartenGespielt < 35) TabelleVorladen(s, p, zuege, anzahl);

    const int vorher = Vorsprung(s);
    int best = max ? -Unendlich : Unendlich, bestZug = zuege[0];
    TKartenRueckweg& rueck = rueckweg_[tiefe];
    if (Abkuerzen && stichAnfang && s.KartenGespielt == 32 && anzahl == 1 && !(maske & (maske - 1))) {
        // The last trick, each seat's one card forced: played in turn and taken back in turn,
        // without a node of its own for each card.
        const std::uint64_t schluesselVorher = kartenSchluessel_;
        bool gespielt = false;
        const int v = LetzterStich(tiefe, alpha, beta, zuege[0], maske, gespielt);
        kartenSchluessel_ = schluesselVorher;
        laenge_[tiefe] = 0;
        if (gespielt) {
            best = v;
            linie_[tiefe][0] = static_cast<byte>(bestZug);
            laenge_[tiefe] = 1;
        }
        anzahl = 0;
    }
    for (int i = 0; i < anzahl; ++i) {
        laenge_[tiefe + 1] = 0;
        rueck.Sichern(s, *regeln_, zuege[i], false);
        // The played card leaves the key (the only card whose holder or state a play changes).
        const std::uint64_t karte = KartenSchluessel(s, KartenIndex(s.Hand[p][zuege[i]]));
        // Nothing the search reads depends on the signals: its own lines leave them out.
        const bool gespielt = KarteSpielenOhneSignale(s, *regeln_, zuege[i], maske);
        kartenSchluessel_ ^= karte;
        const int gewinn = Vorsprung(s) - vorher;
        const int v = gespielt ? gewinn + Suche(tiefe + 1, alpha - gewinn, beta - gewinn) : 0;
        rueck.Zurueck(s);
        kartenSchluessel_ ^= karte;
        if (!gespielt) continue;
        if (max ? v > best : v < best) {
            best = v;
            bestZug = zuege[i];
            // The line below this move: on it the next searches of the solve would choose alike.
            linie_[tiefe][0] = static_cast<byte>(bestZug);
            const int unten = laenge_[tiefe + 1];
            for (int k = 0; k < unten; ++k) linie_[tiefe][k + 1] = linie_[tiefe + 1][k];
            laenge_[tiefe] = static_cast<byte>(unten + 1);
        }
        if (max)
            alpha = std::max(alpha, v);
        else
            beta = std::min(beta, v);
        if (alpha >= beta) break;
    }
    if (best == Unendlich || best == -Unendlich) {
        best = 0;
        laenge_[tiefe] = 0;
    }
    besterZug_[tiefe] = static_cast<byte>(bestZug);
    if (e) {
        e->schluessel = schluessel;
        e->lauf = lauf_;
        e->wert = best;
        e->zug = static_cast<byte>(bestZug);
        e->art = best <= alphaVorher ? Oben : best >= betaVorher ? Unten : Exakt;
    }
    return best;
}

int TEndsuche::LetzterStich(int tiefe, int alpha, int beta, int zug, unsigned maske, bool& gespielt) {
    // The value the nodes from the node at `tiefe` on would give when each plays its one card `zug`
    // (legal mask `maske`): the points each laid card gains, up to a node that ends or lays nothing
    // (its value 0). A node with a choice is searched as a node of its own.
    TSpielSituation& s = *stellung_;
    int summe = 0, k = 0;
    for (;; ++k) {
        const int vorher = Vorsprung(s);
        kartenSchluessel_ ^= KartenSchluessel(s, KartenIndex(s.Hand[s.AmZug][zug]));
        rueckweg_[tiefe + k].Sichern(s, *regeln_, zug, false);
        const bool gelegt = KarteSpielenOhneSignale(s, *regeln_, zug, maske);
        if (k == 0) gespielt = gelegt;
        if (!gelegt) break;
        summe += Vorsprung(s) - vorher;
        ++Knoten;
        if (s.KartenGespielt >= 36 || !IstSitz(s.AmZug)) break;
        maske = ErlaubteKartenMaskeTrumpfspiel(s);
        if (!maske) break;
        if (maske & (maske - 1)) {
            --Knoten;
            summe += Suche(tiefe + k + 1, alpha - summe, beta - summe);
            break;
        }
        zug = std::countr_zero(maske) + 1;
    }
    for (; k >= 0; --k) rueckweg_[tiefe + k].Zurueck(s);
    return summe;
}

void TEndsuche::Loesen(TSpielSituation& s, const TRegeln& regeln, unsigned maximiert,
                       ProSitz<std::int32_t>& punkte) {
    punkte = s.Punkte;
    if (!IstSpielbareStellung(s)) return;
    // Each solve starts from an empty table: what earlier games left there could pick another of
    // several equally good lines, and a game would no longer replay alike from its seed.
    if (++lauf_ == 0) {
        std::fill(tabelle_.get(), tabelle_.get() + TabellenMaske + 1, Eintrag{});
        lauf_ = 1;
    }
    Vorbereiten(s, regeln, maximiert);
    // Along the best line: each full-window search names a best card, which is then played.
    while (s.KartenGespielt < 36 && IstSitz(s.AmZug)) {
        // In the last trick each seat has its one card left: a search there names it and writes
        // nothing a later search of this solve reads, so the card is played at once.
        const unsigned maske = s.KartenGespielt >= 32 ? ErlaubteKartenMaskeTrumpfspiel(s) : 0;
        if (maske && !(maske & (maske - 1))) {
            if (!KarteSpielenTrumpfspiel(s, regeln, std::countr_zero(maske) + 1, maske)) break;
            continue;
        }
        *stellung_ = s;
        kartenSchluessel_ = AlleKartenSchluessel(s);
        const bool achterStich = Abkuerzen && s.KartenGespielt >= 28;
        Suche(0, -Unendlich, Unendlich);
        if (!KarteSpielenTrumpfspiel(s, regeln, besterZug_[0])) break;
        // In the eighth trick the search of each next card would choose the move its best line
        // holds: every node on that line ended inside its window, so its move is the first in
        // the same order (no table move inside a trick) with the best value, as in a search of
        // its own with an open window. The table entries such searches would add are read by no
        // later search of this solve: after this trick each seat's last card is forced.
        bool gelegt = true;
        for (int k = 1; achterStich && gelegt && k < laenge_[0] && s.KartenGespielt % 4 != 0; ++k)
            gelegt = KarteSpielenTrumpfspiel(s, regeln, linie_[0][k]);
        if (!gelegt) break;
    }
    punkte = s.Punkte;
}

void SchieberFertigSpielen(TSpielSituation& s, const TRegeln& regeln, ProSitz<std::int32_t>& punkte) {
    EndsucheDesThreads().Loesen(s, regeln, TEndsuche::JederFuerSich, punkte);
}

void FertigSpielenMitZiel(int modus, int a, int b, TSpielSituation& s, const TRegeln& regeln,
                          ProSitz<std::int32_t>& punkte) {
    // A seat of team 1 that plays for its own team maximises team 1's lead; one of team 2 minimises it.
    unsigned maximiert = 0;
    for (int sitz = 1; sitz <= 4; ++sitz) {
        bool fuerTeam = true;
        if (modus == 2) fuerTeam = sitz != b;
        if (modus == 3) fuerTeam = sitz == a || sitz == b;
        if (fuerTeam == (TeamVonSpieler(sitz) == 1)) maximiert |= 1u << (sitz - 1);
    }
    EndsucheDesThreads().Loesen(s, regeln, maximiert, punkte);
}

}  // namespace duzo::schieber
