/*
 * Plays Slalom, where the winning end of the suits alternates between Ass and 6 from trick to
 * trick. Rank masks taken from the owner table yield the runs at both ends, on which the play-out
 * rule, the look-ahead's lead and the claim of the remaining tricks rest. TSlalomLaeufe tallies
 * finished play-outs per candidate, and its Abschliessen belongs after the last Zaehlen.
 * SlalomKarteWaehlen then lets TKette work on the sample values: it narrows the list, picks a card
 * in a loop and swaps it by rules whose order matters, since each sees the card left by the one
 * before.
 */
#include "duzo/schieber/slalomregeln.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string>
#include <utility>

#include "duzo/engine/kartespielen.h"
#include "duzo/engine/slotliste.h"
#include "duzo/engine/zufall.h"
#include "duzo/schieber/ausspielen.h"
#include "duzo/schieber/halbauf.h"
#include "duzo/schieber/meisterkarten.h"
#include "duzo/schieber/obenaberegeln.h"
#include "duzo/schieber/ohnetrumpfsuche.h"
#include "duzo/schieber/schlankesspiel.h"
#include "duzo/schieber/simulationstabellen.h"
#include "duzo/schieber/vorausspielen.h"
#include "duzo/schieber/zufallsausspiel.h"

namespace duzo::schieber {

namespace {

bool IstGegner(int a, int b) {
    return TeamVonSpieler(a) != TeamVonSpieler(b);
}

// The rank at the given end of a suit: the Ass at the top, the 6 at the bottom.
int Ende(bool oben) {
    return oben ? As : Wert6;
}

// Bit i of the result set for each byte i of the word that is not zero.
std::uint64_t NichtNullBytes(std::uint64_t x) {
    constexpr std::uint64_t sieben = 0x7F7F7F7F7F7F7F7FULL, hoch = 0x8080808080808080ULL;
    // Adding 0x7F to the low seven bits carries into bit 7 if one of them is set, and with at most
    // 0xFE it cannot spill into the next byte. The OR with x catches a byte such as 0x80, whose
    // low bits are empty.
    const std::uint64_t h = (((x & sieben) + sieben) | x) & hoch;
    // The product moves the flag of byte i from bit 8i up by 56 − 7i places to bit 56 + i, and the
    // shift brings the eight flags down in order. For byte 3 that is 24 + 35 = 59, hence bit 3 of
    // the result.
    return ((h >> 7) * 0x0102040810204080ULL) >> 56;
}

TSlalomRaenge RaengeVon(const TSpielSituation& s, int sitz) {
    // The 36 owners read eight at a time: bit i of the masks for card number i.
    static_assert(std::endian::native == std::endian::little, "byte i of a word is card 8 × word + i");
    // Zeroed first because 36 owners fill only half of the fifth word; its other four bytes have
    // to read as cards nobody holds.
    std::uint64_t worte[5] = {};
    std::memcpy(worte, s.Besitzer.w, sizeof s.Besitzer.w);
    const std::uint64_t sitzBytes = 0x0101010101010101ULL * static_cast<byte>(sitz);
    std::uint64_t gehalten = 0, eigen = 0;
    for (int i = 0; i < 5; ++i) {
        const std::uint64_t g = NichtNullBytes(worte[i]);
        gehalten |= g << (8 * i);
        // The XOR turns bytes equal to the seat into zero, so the inverted flags mark the seat's
        // cards. Inverting also sets the bits above the eight flags; the AND with g clears them,
        // and they would otherwise spill into the cards of the following words.
        eigen |= (g & ~NichtNullBytes(worte[i] ^ sitzBytes)) << (8 * i);
    }
    TSlalomRaenge r;
    for (int f = 0; f < 4; ++f) {
        // Suit f takes the nine bits from 9f on. Rank 3 of suit 2 is card 21: it is read from byte
        // 5 of word 2 and ends up as bit 3 of this suit's mask.
        r.Gehalten[f] = static_cast<unsigned>(gehalten >> (9 * f)) & 0x1FF;
        r.Eigen[f] = static_cast<unsigned>(eigen >> (9 * f)) & 0x1FF;
    }
    return r;
}

// How many ranks a mask holds.
int Anzahl(unsigned raenge) {
    return slotliste_intern::Listen.anzahl[raenge & 0x1FF];
}

int Punktwert(const TSpielSituation& s, int slot) {
    return ZugKarte(s, slot).Punktwert;
}

// Leading in a look-ahead: the seat's most valuable card of each suit's run from the winning end,
// the suits of the longest run.
TKartenListe MeisterKarten(const TSpielSituation& s, const TKartenListe& l, bool oben,
                           const TSlalomRaenge& raenge) {
    // The length counts the whole run, including cards missing from l, but a suit whose run has no
    // card in l is passed over and does not raise the record. With runs of 3, 2 and 3 cards the
    // result has one card each from the first and the third suit.
    TKartenListe r{};
    int laengste = 0;
    for (int f = 0; f < 4; ++f) {
        const unsigned lauf = SlalomLauf(raenge, f, oben);
        if (!lauf) continue;
        int beste = 0, laenge = 0;
        for (int w = 0; w < 9; ++w) {
            if (!(lauf & (1u << w))) continue;
            ++laenge;
            const int slot = s.Platz[KartenIndex(f, w)];
            if (!InListe(l, slot)) continue;
            // A beste of 0 means no card yet; that test stands first so that no point value is
            // looked up for slot 0.
            if (!beste || Punktwert(s, slot) > Punktwert(s, beste)) beste = slot;
        }
        if (!beste || laenge < laengste) continue;
        if (laenge > laengste) r.Anzahl = 0;
        laengste = laenge;
        r.Karten[r.Anzahl++] = beste;
    }
    return r;
}

// Leading in a look-ahead: a master card, else a suit both opponents are void in, else (with
// Weis counted) a suit the partner holds from the winning end, the shown ones first.
TKartenListe VorausAusspiel(const TSpielSituation& s, const TKartenListe& l, const TRegeln& regeln,
                            const TSlalomRaenge& raenge) {
    // The first test with a hit ends the search, so a later one only sees positions in which the
    // earlier ones found nothing. The partner's runs are worked out last, and only if the rules
    // allow Weisen; otherwise l goes back unchanged.
    const bool oben = ObenStichtJetzt(s);
    const int p = s.AmZug, partner = PartnerSitz(p);
    const int g1 = NaechsterSpieler(p), g2 = PartnerSitz(g1);
    const TKartenListe meister = MeisterKarten(s, l, oben, raenge);
    if (meister.Anzahl > 0) return meister;
    const TKartenListe blank = ListeFiltern(
        l, [&](int c) { return s.Blank[g1][ZugKarte(s, c).Farbe] && s.Blank[g2][ZugKarte(s, c).Farbe]; });
    if (blank.Anzahl > 0) return blank;
    if (!regeln.WeisenErlaubt) return l;
    bool markiert[4] = {}, gezeigt[4] = {};
    PartnerLaeufe(
        oben, partner, s.Besitzer, s.Platz, [&](int slot) { return s.Hand[partner][slot].Gezeigt != 0; },
        markiert, gezeigt);
    const TKartenListe mitGezeigt = ListeFiltern(l, [&](int c) { return gezeigt[ZugKarte(s, c).Farbe]; });
    if (mitGezeigt.Anzahl > 0) return mitGezeigt;
    return OderEingabe(ListeFiltern(l, [&](int c) { return markiert[ZugKarte(s, c).Farbe]; }), l);
}

}  // namespace

// --- Play-outs.

namespace {

// The seat's rank masks as given (`vorab`, of the seat to move) or read from the record.
TSlalomRaenge RaengeAus(const TSpielSituation& s, const TSlalomRaenge* vorab) {
    return vorab ? *vorab : RaengeVon(s, s.AmZug);
}

int Rest(const TSpielSituation& s, const TSlalomRaenge* vorab) {
    // A result of 0 means no claim. The claim is tried only for a seat about to lead in one of the
    // two Slalom games, because the choice below assumes that the seat decides which suit is
    // played.
    if ((s.Trumpf != obeslalom && s.Trumpf != undeslalom) || !SitzFuehrt(s) || !IstSitz(s.AmZug)) return 0;
    const int p = s.AmZug;
    unsigned oben[4], unten[4];
    const TSlalomRaenge raenge = RaengeAus(s, vorab);
    for (int f = 0; f < 4; ++f) {
        oben[f] = SlalomLauf(raenge, f, true);
        unten[f] = SlalomLauf(raenge, f, false);
    }
    TSlalomHandKarte karten[9];
    int n = 0;
    for (int slot = 1; slot <= 9; ++slot) {
        const TKarte& k = s.Hand[p][slot];
        if (!k.Gespielt && IstFarbe(k.Farbe)) karten[n++] = {slot, k.Farbe, k.Wert};
    }
    // Trick 1 leaves 10 − 1 = 9 tricks and trick 9 leaves one, which matches the unplayed cards of
    // a seat that is about to lead. Cards of equal rank in different suits are equally good here,
    // so one of them is drawn at random.
    const TKartenListe r = SlalomRestWahl(karten, n, oben, unten, 10 - s.StichNr, IstObeStichImSlalom(s));
    return r.Anzahl > 0 ? r.Karten[Random(r.Anzahl)] : 0;
}

}  // namespace

TKartenListe SlalomRestWahl(const TSlalomHandKarte* karten, int n, const unsigned (&oben)[4],
                            const unsigned (&unten)[4], int rest, bool obenJetzt) {
    if (rest <= 0) return {};
    // The ends alternate, so an odd number of tricks gives the current end one more. With 5 tricks
    // left and the top winning now, 3 tricks need a top card and 2 a bottom card.
    const int obenBedarf = rest / 2 + (rest % 2 && obenJetzt ? 1 : 0);
    const int untenBedarf = rest / 2 + (rest % 2 && !obenJetzt ? 1 : 0);
    int nurOben = 0, nurUnten = 0, beide = 0, obenLaenge = 0, untenLaenge = 0;
    for (int f = 0; f < 4; ++f) {
        obenLaenge += Anzahl(oben[f]);
        untenLaenge += Anzahl(unten[f]);
    }
    // A quick rejection before single cards are examined: if the runs at one end hold fewer ranks
    // than the tricks decided there, the rest cannot be claimed.
    if (obenLaenge < obenBedarf || untenLaenge < untenBedarf) return {};
    for (int i = 0; i < n; ++i) {
        const TSlalomHandKarte& k = karten[i];
        const bool o = oben[k.Farbe] & (1u << k.Wert), u = unten[k.Farbe] & (1u << k.Wert);
        // A single card outside the runs ends the claim, since it would have to be played in one
        // of the remaining tricks.
        if (!o && !u) return {};
        beide += o && u;
        nurOben += o && !u;
        nurUnten += u && !o;
    }
    // A card good at both ends can serve either need, so it enters both sums. For needs of 3 top
    // and 2 bottom, a hand with 2 top-only, 1 bottom-only and 2 double cards passes: 1 + 2 >= 2
    // and 2 + 2 >= 3.
    if (nurUnten + beide < untenBedarf || nurOben + beide < obenBedarf) return {};
    // The current trick's end: a card of that end alone first, the cards good at both ends last.
    auto waehlen = [&](bool nurEine) {
        TKartenListe r{};
        int bester = -1;
        for (int i = 0; i < n; ++i) {
            const TSlalomHandKarte& k = karten[i];
            const bool o = oben[k.Farbe] & (1u << k.Wert), u = unten[k.Farbe] & (1u << k.Wert);
            const bool passt = nurEine ? (obenJetzt ? o && !u : u && !o) : o && u;
            if (!passt) continue;
            // For the bottom the scale is reversed, so the 6 with rank 0 scores 8. A better score
            // empties the list and an equal one joins it, which leaves the strongest cards for the
            // current end.
            const int rang = obenJetzt ? k.Wert : 8 - k.Wert;
            if (rang > bester) r.Anzahl = 0, bester = rang;
            if (rang == bester) r.Karten[r.Anzahl++] = k.Slot;
        }
        return r;
    };
    const TKartenListe r = waehlen(true);
    // Double cards are spent only when no single-end card fits, because they keep their use in the
    // next trick, which the opposite end decides.
    return r.Anzahl > 0 ? r : waehlen(false);
}

int SlalomRest(const TSpielSituation& s) {
    return Rest(s, nullptr);
}

TKartenListe SlalomBockAnspielen(const TSpielSituation& s, const TKartenListe& l, bool oben, bool& gefunden,
                                 const TSlalomRaenge* vorab) {
    // A mark adds 1 for the top run and 2 for the bottom run, so 3 is a card good at both ends.
    // Cards for the current end alone come first, then the doubles; a card marked only for the
    // other end does not count as found and is left for its own trick.
    int marke[10] = {};
    const TSlalomRaenge raenge = RaengeAus(s, vorab);
    for (int f = 0; f < 4; ++f) {
        const unsigned o = SlalomLauf(raenge, f, true), u = SlalomLauf(raenge, f, false);
        for (unsigned eigen = raenge.Eigen[f]; eigen; eigen &= eigen - 1) {
            const int w = std::countr_zero(eigen);
            const int slot = s.Platz[KartenIndex(f, w)];
            if (!IstSlot(slot)) continue;
            marke[slot] = (o & (1u << w) ? 1 : 0) | (u & (1u << w) ? 2 : 0);
        }
    }
    const int allein = oben ? 1 : 2;
    TKartenListe r = ListeFiltern(l, [&](int c) { return marke[c] == allein; });
    if (r.Anzahl == 0) r = ListeFiltern(l, [&](int c) { return marke[c] == 3; });
    // The flag tells a real hit from the fallback. Without a hit l comes back whole, and
    // PlayoutZug has to take another way to choose.
    gefunden = r.Anzahl > 0;
    return gefunden ? r : l;
}

// Keeps one card per suit, the one with the most foreign cards on its thinner side. If others hold
// ranks 1, 3 and 6, rank 4 has 2 below and 1 above, a cover of 1; an Ass or a 6 has nothing beyond
// it on one side and gets 0. Equal covers go to the card with fewer points.
TKartenListe SlalomDeckungWaehlen(const TSpielSituation& s, const TKartenListe& l) {
    const int p = s.AmZug;
    int beste[4] = {}, deckung[4] = {-1, -1, -1, -1};
    const TSlalomRaenge raenge = RaengeVon(s, p);
    for (int i = 0; i < l.Anzahl; ++i) {
        const int c = l.Karten[i];
        const TKarte& k = ZugKarte(s, c);
        const unsigned andere = raenge.Gehalten[k.Farbe] & ~raenge.Eigen[k.Farbe];
        const int unter = Anzahl(andere & ((1u << k.Wert) - 1));
        const int ueber = Anzahl(andere & ~((2u << k.Wert) - 1));
        const int d = unter < ueber ? unter : ueber;
        const int f = k.Farbe;
        // The cover starts at −1, so the first card of a suit enters on d alone, and beste[f] is a
        // real slot by the time equal covers are compared by points.
        if (d > deckung[f] || (d == deckung[f] && k.Punktwert < Punktwert(s, beste[f]))) {
            deckung[f] = d;
            beste[f] = c;
        }
    }
    return OderEingabe(ListeFiltern(l, [&](int c) { return beste[ZugKarte(s, c).Farbe] == c; }), l);
}

// Finds a lead for the seat that is being searched for: the leader's own winning cards within l
// come first, then suits where suchsitz holds the top card and both opponents are void, then suits
// where he merely holds the top card. The top is taken at the end that wins the current trick.
TKartenListe SlalomPartnerAnspielen(const TSpielSituation& s, int suchsitz, const TKartenListe& l) {
    const TKartenListe bock = ListeFiltern(OhneTrumpfBockKarten(s), [&](int c) { return InListe(l, c); });
    if (bock.Anzahl > 0) return bock;
    const int p = s.AmZug;
    const int g1 = NaechsterSpieler(p), g2 = PartnerSitz(g1);
    const bool oben = ObenStichtJetzt(s);
    bool blank[4], spitze[4];
    for (int f = 0; f < 4; ++f) {
        blank[f] = s.Blank[g1][f] && s.Blank[g2][f];
        // A negative rank means the suit has no such card, so it has to be checked before it goes
        // into the card index.
        const int w = SpitzenWert(s, f, oben);
        spitze[f] = w >= 0 && s.Besitzer[KartenIndex(f, w)] == suchsitz;
    }
    const TKartenListe beides =
        ListeFiltern(l, [&](int c) { return blank[ZugKarte(s, c).Farbe] && spitze[ZugKarte(s, c).Farbe]; });
    if (beides.Anzahl > 0) return beides;
    return OderEingabe(ListeFiltern(l, [&](int c) { return spitze[ZugKarte(s, c).Farbe]; }), l);
}

namespace {

// One rule for both kinds of call: vorab holds masks already computed for the seat to move in s,
// and null has them read afresh when they are needed. Masks of another seat or of an earlier
// position would name cards the seat no longer has as winners.
TKartenListe PlayoutZug(bool bewertung, const TSpielSituation& s, const TKartenListe& l,
                        const TSlalomRaenge* vorab) {
    if (l.Anzahl <= 1) return l;
    const int p = s.AmZug, partner = PartnerSitz(p);
    if (SitzFuehrt(s)) {
        bool gefunden = false;
        const TKartenListe bock = SlalomBockAnspielen(s, l, ObenStichtJetzt(s), gefunden, vorab);
        if (gefunden) {
            const int rest = Rest(s, vorab);
            // A claim of the remaining tricks replaces the list of winners by its one card, but
            // only while that card is in l, which the caller may have narrowed before.
            if (IstSlot(rest) && InListe(l, rest)) return TKartenListe{{rest}, 1};
            return bock;
        }
        // No card of the seat's own runs: to the partner's top card, else where the partner can follow.
        return OhneTrumpfZug(s, l, bewertung ? 0 : 20);
    }
    // A trick the partner holds leaves the list as it is; both steps below act only on a trick
    // held by someone else.
    TKartenListe r = l;
    const bool partnerHaelt = s.StichHalter == partner;
    if (!partnerHaelt && AusspielIstBock(s)) r = SlalomDeckungWaehlen(s, r);
    bool gewinnt = false;
    // The first card speaks for the list: Slalom has no trump and suit must be followed, so the
    // legal cards are either all of the led suit or none of them is. The last seat tries to take
    // over the trick with what the cover rule left.
    if (!partnerHaelt && s.KartenGespielt % 4 == 3 && ZugKarte(s, r.Karten[0]).Farbe == s.AusFarbe)
        r = VierteHandUebernehmen(s, r, gewinnt);
    return r;
}

}  // namespace

TKartenListe SlalomPlayoutZug(bool bewertung, const TSpielSituation& s, const TKartenListe& l) {
    return PlayoutZug(bewertung, s, l, nullptr);
}

TKartenListe SlalomVorausspielen(bool bewertung, const TSpielSituation& s, const TKartenListe& l,
                                 const TRegeln& regeln, TSpielSituation& arbeit) {
    if (l.Anzahl <= 1) return l;
    // The lean look-ahead reports whether it could handle the call and then has its answer in r.
    // Only otherwise does the full one run, which is also the only path that is handed arbeit.
    if (TKartenListe r; SchlankesSlalomVorausspielen(bewertung, s, l, regeln, r)) return r;
    return SlalomVorausspielenVoll(bewertung, s, l, regeln, arbeit);
}

TKartenListe SlalomVorausspielenVoll(bool bewertung, const TSpielSituation& s, const TKartenListe& l,
                                     const TRegeln& regeln, TSpielSituation& arbeit) {
    return Vorausspielen(s, l, regeln, arbeit, [&](const TSpielSituation& w, const TKartenListe& z) {
        if (!SitzFuehrt(w)) return PlayoutZug(bewertung, w, z, nullptr);
        // Leading: the rule and the lead after it read the same runs.
        const TSlalomRaenge raenge = RaengeVon(w, w.AmZug);
        const TKartenListe r = PlayoutZug(bewertung, w, z, &raenge);
        // One card left by the play-out rule settles the lead; the lead rule only chooses among
        // several, with the same masks, which fit because both steps look at the unchanged
        // position w.
        return r.Anzahl > 1 ? VorausAusspiel(w, r, regeln, raenge) : r;
    });
}

// Chooses a card for a seat inside a simulated game. The partner of sicht, unless he is the
// searching seat himself, first tries to help suchsitz; then the play-out rule applies to what is
// left, and the look-ahead runs only if that still leaves several cards.
TKartenListe SlalomSpielZug(bool bewertung, const TSpielSituation& s, const TKartenListe& l, int suchsitz,
                            int sicht, const TRegeln& regeln, TSpielSituation& arbeit) {
    TKartenListe r = l;
    const int p = s.AmZug;
    if (p == PartnerSitz(sicht) && p != suchsitz) {
        if (SitzFuehrt(s)) {
            r = SlalomPartnerAnspielen(s, suchsitz, r);
        } else if (s.KartenGespielt % 4 == 2 && r.Anzahl > 1 &&
                   ZugKarte(s, r.Karten[0]).Farbe != s.AusFarbe) {
            // No discard from a suit the searching seat can still bring home at the other end.
            const int g1 = NaechsterSpieler(suchsitz), g2 = PartnerSitz(g1);
            r = OderEingabe(ListeFiltern(r,
                                         [&](int c) {
                                             const int f = ZugKarte(s, c).Farbe;
                                             const int eigene = s.KartenProFarbe[suchsitz][f];
                                             // With both opponents void, suchsitz holding 2 cards
                                             // of a suit and this seat 3, the suit is protected:
                                             // this seat's longer holding could still serve to
                                             // lead to him. With 2 against 2, or none in his hand,
                                             // discarding from it is allowed.
                                             return !(s.Blank[g1][f] && s.Blank[g2][f] && eigene >= 1 &&
                                                      eigene < s.KartenProFarbe[p][f]);
                                         }),
                            r);
        }
    }
    r = SlalomPlayoutZug(bewertung, s, r);
    if (r.Anzahl > 1) r = SlalomVorausspielen(bewertung, s, r, regeln, arbeit);
    return r;
}

// The start values are chosen for the maximum and minimum in Zaehlen: −1 lies below any trick
// number and INT_MAX above it. A candidate that still has INT_MAX after Abschliessen has neither a
// loss nor a won trick on record.
void TSlalomLaeufe::Loeschen() {
    for (int c = 1; c <= 9; ++c) {
        SichererLauf[c] = -1;
        ErsterVerlust[c] = INT_MAX;
        EigenerLauf[c] = 0;
    }
}

// Compares the position s before the candidate was played with the position w after the play-out
// and walks the tricks in between. If tricks 3, 4 and 5 go to ich, the partner and an opponent,
// SichererLauf rises to at least 4, ErsterVerlust falls to at most 4 and EigenerLauf grows by 1.
void TSlalomLaeufe::Zaehlen(const TSpielSituation& s, const TSpielSituation& w, int slot, int ich,
                            int sicht) {
    if (!IstSlot(slot)) return;
    const int partner = PartnerSitz(sicht);
    bool verloren = false, eigen = true;
    int eigenerLauf = 0;
    for (int q = s.StichNr; q < w.StichNr && q <= 9; ++q) {
        const int g = w.Stiche[q].Gewinner;
        if (eigen && g == ich)
            ++eigenerLauf;
        else
            eigen = false;
        // After the first loss only the walk goes on; later tricks of the team must not lengthen a
        // run that has already been broken.
        if (verloren) continue;
        if (g == ich || g == partner) {
            if (q > SichererLauf[slot]) SichererLauf[slot] = q;
        } else {
            verloren = true;
            // Stored is the last trick before the loss, and across the samples the smallest one
            // counts. A loss in trick 5 thus gives 4, and the worst sample decides for the
            // candidate.
            if (q - 1 < ErsterVerlust[slot]) ErsterVerlust[slot] = q - 1;
        }
    }
    // This one is a sum over the samples, not a minimum, so it has to be divided by the number of
    // samples to give tricks per game.
    EigenerLauf[slot] += eigenerLauf;
}

// A candidate that lost no trick in its samples takes its longest secure run as the limit, so the
// chain can compare it with the others. Done before all samples are counted, this would set a
// limit that later samples could only lower.
void TSlalomLaeufe::Abschliessen() {
    for (int c = 1; c <= 9; ++c)
        if (ErsterVerlust[c] == INT_MAX && SichererLauf[c] != -1) ErsterVerlust[c] = SichererLauf[c];
}

// --- The rule chain.

bool SlalomAbwurfHatWert(const TSpielSituation& s, int sitz, int slot, const TKartenHaeufigkeit& h) {
    // An Ass or a 6 has value in any case. Another card has it when no sample gives an opponent a
    // card of the suit below it, or none above it: it then beats the opponents at that end. An 8
    // keeps its value if they can only hold higher cards.
    const TKarte& k = s.Hand[sitz][slot];
    if (k.Wert == As || k.Wert == Wert6) return true;
    const int g1 = NaechsterSpieler(sitz), g2 = PartnerSitz(g1);
    bool unten = false, oben = false;
    for (int w = 0; w < 9; ++w) {
        if (w == k.Wert) continue;
        const int i = KartenIndex(k.Farbe, w);
        const bool gegner = h.Anzahl[g1][i] > 0 || h.Anzahl[g2][i] > 0;
        (w < k.Wert ? unten : oben) |= gegner;
    }
    return !unten || !oben;
}

// Tells whether the cards still held from wert to endWert, the end included, belong to the holder
// of wert. Played cards have owner 0 and are skipped, so a gap they leave does not break the run.
// If wert is the end itself, the loop body does not run and the answer is true.
bool SlalomRunGehoertHalter(const TSpielSituation& s, int farbe, int wert, int endWert) {
    const int halter = s.Besitzer[KartenIndex(farbe, wert)];
    const int schritt = endWert > wert ? 1 : -1;
    for (int w = wert + schritt; w != endWert + schritt && w >= 0 && w <= 8; w += schritt) {
        const int b = s.Besitzer[KartenIndex(farbe, w)];
        if (b != 0 && b != halter) return false;
    }
    return true;
}

// The share of the samples in which sitz holds the card that now leads the suit. If the four seats
// hold it in 40 samples together and this seat in 30 of them, the result is 75; with no such card
// or no sample it is 0, which also avoids a division by zero.
int SlalomSpitzeProzent(const TSpielSituation& s, int farbe, int sitz, const TKartenHaeufigkeit& h) {
    const int w = SpitzenWert(s, farbe, ObenStichtJetzt(s));
    if (w < 0) return 0;
    const int i = KartenIndex(farbe, w);
    int alle = 0;
    for (int x = 1; x <= 4; ++x) alle += h.Anzahl[x][i];
    return alle > 0 ? HalbAuf(100.0 * h.Anzahl[sitz][i] / alle) : 0;
}

bool NaechsteKarteEigen(int sitz, int slot, const TSpielSituation& s) {
    const TKarte& k = s.Hand[sitz][slot];
    // Only the two end cards have a single neighbour side: the Ass looks down and the 6 looks up,
    // past cards already played, to the first one still held. If nobody holds another card there,
    // the answer is false.
    if (k.Wert != As && k.Wert != Wert6) return false;
    const int schritt = k.Wert == As ? -1 : 1;
    for (int w = k.Wert + schritt; w >= 0 && w <= 8; w += schritt) {
        const int b = s.Besitzer[KartenIndex(k.Farbe, w)];
        if (b != 0) return b == sitz;
    }
    return false;
}

namespace {

// The chain's working state: the list, the chosen card and the averages that go into the
// statistics.
class TKette {
  public:
    // At least 1, because the chain divides by n_ and takes a count equal to n_ as certain. With
    // n_ at 0 a card without any samples would count as a sure trick.
    TKette(const TSlalomWahl& w, TKartenListe l) : w_(w), s_(w.S), n_(w.N > 0 ? w.N : 1), L(l) {}

    int Waehlen(TKartenListe& endliste, TTrumpfspielErgebnis& e);

  private:
    const TKandidatenWerte& W(int c) const { return w_.Werte[c]; }
    // The number of samples in which a brought a strictly higher chance than b, for pairs that
    // were compared in Waehlen; it is a vote between two cards, not a score of one.
    int M(int a, int b) const { return w_.Vergleich[a][b]; }
    bool Fuehrt() const { return SitzFuehrt(s_); }
    bool Folgt(int c) const { return !Fuehrt() && ZugKarte(s_, c).Farbe == s_.AusFarbe; }
    bool Abwurf(int c) const { return !Fuehrt() && ZugKarte(s_, c).Farbe != s_.AusFarbe; }
    bool IstEnde(int c) const { return ZugKarte(s_, c).Wert == As || ZugKarte(s_, c).Wert == Wert6; }
    int Partner() const { return PartnerSitz(w_.Ich); }
    bool Sicher(int sitz, int index) const { return w_.Haeufigkeit.Anzahl[sitz][index] == n_; }
    bool Moeglich(int sitz, int index) const { return w_.Haeufigkeit.Anzahl[sitz][index] > 0; }
    bool GegnerMoeglich(int index) const {
        const int g1 = NaechsterSpieler(w_.Ich);
        return Moeglich(g1, index) || Moeglich(PartnerSitz(g1), index);
    }
    // Narrowing is optional: an empty result leaves the list alone, so a rule no candidate meets
    // cannot take away the last card.
    void Eng(const TKartenListe& r) {
        if (r.Anzahl > 0 && r.Anzahl < L.Anzahl) L = r;
    }
    // The figures that Waehlen enters at its end are those of the last card passed here, so a swap
    // that should show in the statistics has to call this as well.
    void Statistik(int c) {
        chance_ = W(c).SiegChance;
        eigene_ = W(c).EigenePunkte;
        gegner_ = W(c).NaechsterPunkte;
    }
    void Denk(const std::string& text) { w_.Dienste.DenkTextPuffern(text, w_.Puffer); }
    int Chooser(const TKartenListe& l) const;
    // Among the cards equal to `v` that were searched and take as many tricks themselves, the
    // cheapest or the dearest.
    int GleicheKarteNachPunkten(int v, bool teuerste) const;
    // The candidate of `l` with the most own points (first on ties), 0 for an empty list.
    int MeistePunkte(const TKartenListe& l) const;
    bool AlleGleich() const;
    void GleichePruefen();
    // The choice loop; false when a card is to be played at once (in `sofort`).
    bool Schleife();
    bool GuteFarbeZweifel(int farbe) const;

    const TSlalomWahl& w_;
    const TSpielSituation& s_;
    const int n_;

  public:
    TKartenListe L;
    int v = 0, sofort = 0;
    int chance_ = 0, eigene_ = 0, gegner_ = 0;
    // These values outlive a pass of Schleife and keep it finite: neustarts_ permits two restarts
    // and nochmal_ one more, so there are at most four passes.
    int neustarts_ = 0;
    bool weisGefiltert_ = false, nochmal_ = false, mitteNeu_ = false;
};

int TKette::Chooser(const TKartenListe& l) const {
    return BesterKandidat(s_, l, w_.Werte, n_);
}

int TKette::GleicheKarteNachPunkten(int v, bool teuerste) const {
    TKartenListe gleich{};
    GleichwertigeKarten(v, s_, s_.Trumpf, gleich);
    int g = v;
    for (int i = 0; i < gleich.Anzahl; ++i) {
        const int c = gleich.Karten[i];
        // Equal rank value is not enough for a swap: a card without samples has no figures to
        // justify it, and one that took a different number of tricks itself behaved differently in
        // the search. Ties in points keep v, since the comparison is strict.
        if (W(c).Stichproben == 0 || W(c).StichSelbst != W(v).StichSelbst) continue;
        if (teuerste ? Punktwert(s_, c) > Punktwert(s_, g) : Punktwert(s_, c) < Punktwert(s_, g)) g = c;
    }
    return g;
}

int TKette::MeistePunkte(const TKartenListe& l) const {
    int b = 0;
    for (int i = 0; i < l.Anzahl; ++i)
        if (!b || W(l.Karten[i]).EigenePunkte > W(b).EigenePunkte) b = l.Karten[i];
    return b;
}

bool TKette::AlleGleich() const {
    for (int i = 1; i < L.Anzahl; ++i) {
        const TKandidatenWerte &a = W(L.Karten[i]), &b = W(L.Karten[0]);
        if (a.EigenePunkte != b.EigenePunkte || a.SiegChance != b.SiegChance) return false;
    }
    return true;
}

// All candidates alike: random play-outs decide, then the cheap and the safe cards.
void TKette::GleichePruefen() {
    // Runs only for a real choice whose candidates agree in both own points and win chance, where
    // the sample values give no order. Later steps then work on the narrowed L.
    if (w_.Bewertung || L.Anzahl <= 1 || !AlleGleich()) return;
    try {
        L = OderEingabe(SchieberRandomPlay(s_, L, w_.Regeln, w_.Wissen, w_.Kontext), L);
    } catch (const std::exception&) {
        // If the random play-outs throw, the assignment has not happened; L is still the old list
        // and the choice goes on after the log entry.
        w_.Regeln.Umg().FehlerLoggen("swslalom");
    }
    if (w_.Exakt) {
        int beste = -1;
        for (int i = 0; i < L.Anzahl; ++i) beste = std::max(beste, W(L.Karten[i]).StichSelbst);
        // In an exact search the equal candidates are split by the tricks the card takes itself,
        // and only the highest count stays.
        Eng(ListeFiltern(L, [&](int c) { return W(c).StichSelbst == beste; }));
    }
    if (!Fuehrt() && W(L.Karten[0]).StichTeam == 0) {
        L = SlalomKartenFiltern(w_.Bewertung, s_, L);
    } else if (Fuehrt()) {
        // The seat's own sure tricks, the strongest of each suit.
        L = OderEingabe(
            ListeFiltern(L,
                         [&](int c) {
                             if (W(c).StichSelbst != n_) return false;
                             const TKarte& k = ZugKarte(s_, c);
                             for (int i = 0; i < L.Anzahl; ++i) {
                                 const TKarte& x = ZugKarte(s_, L.Karten[i]);
                                 if (x.Farbe == k.Farbe && x.Staerke[x.Farbe] > k.Staerke[k.Farbe])
                                     return false;
                             }
                             return true;
                         }),
            L);
    }
}

// A suit worth leading for the partner who made trump: he may hold its winning card, or has
// played it and may hold the next, or surely holds the first card left.
bool TKette::GuteFarbeZweifel(int f) const {
    // True means the suit is fit to lead. The second test covers a maker who has already played
    // the end card and may hold the one next to it; the last one asks for certainty, because the
    // card now on top may be any rank.
    const bool oben = ObenStichtJetzt(s_);
    const int p = Partner();
    const int ende = KartenIndex(f, Ende(oben)), zweite = KartenIndex(f, oben ? Koenig : Wert7);
    if (Moeglich(p, ende)) return true;
    if (s_.Besitzer[ende] == 0 && s_.GespieltVon[ende] == p && Moeglich(p, zweite)) return true;
    const int w = SpitzenWert(s_, f, oben);
    return w >= 0 && Sicher(p, KartenIndex(f, w));
}

// Picks v from L and tests it against the rules in turn. A rule either changes v and goes on,
// narrows L and starts a new pass, or ends the choice; the caller treats a false return as final
// and plays sofort.
bool TKette::Schleife() {
    const bool wahl = !w_.Bewertung;
    for (;;) {
        // After a push the partner asks for the card at the first trick's winning end.
        if (wahl && s_.KartenGespielt == 0 && s_.Vorhand == 0 && w_.SlBock) {
            const int ende = Ende(IstObeStichImSlalom(s_));
            const TKartenListe bock = ListeFiltern(L, [&](int c) { return ZugKarte(s_, c).Wert == ende; });
            if (bock.Anzahl > 0) {
                Denk("Schiebereinstellungen. Wir sollen Bock ausspielen...");
                L = bock;
                if (bock.Anzahl == 1) {
                    sofort = bock.Karten[0];
                    return false;
                }
            }
        }
        if (wahl && !weisGefiltert_ && s_.KartenGespielt == 4 && s_.WeisGezeigt) {
            // The flag is set before filtering because a restart comes through here again with the
            // same 4 cards played, and the filter is meant to act on the list only once.
            weisGefiltert_ = true;
            L = SlalomWeisFilter(s_, L, w_.Haeufigkeit, n_, w_.Werte);
        }
        v = Chooser(L);
        // No candidate was found; v stays 0, and Waehlen turns that into its own return value 0.
        if (!v) return true;
        Statistik(v);
        // Middle chances: a card the team surely takes that brings more points.
        if (W(v).SiegChance > 200 && W(v).SiegChance < 800 && W(v).StichTeam < n_) {
            // Only candidates with more own points than v that take the trick for the team in each
            // sample compete here, and among them the highest win chance decides. A v of 200 or
            // less, or of 800 or more, is left alone.
            int g = 0;
            for (int i = 0; i < L.Anzahl; ++i) {
                const int c = L.Karten[i];
                if (W(c).EigenePunkte > W(v).EigenePunkte && W(c).StichTeam == n_ &&
                    (!g || W(c).SiegChance > W(g).SiegChance))
                    g = c;
            }
            if (g) {
                v = g;
                Statistik(v);
            }
        }
        // A doubtful suit when leading for the partner who made trump.
        if (wahl && !w_.Exakt && Fuehrt() && s_.KartenGespielt < 16 &&
            s_.TrumpfMacher == PartnerSitz(w_.Sicht) && W(v).StichTeam < n_) {
            const int f = ZugKarte(s_, v).Farbe;
            if (!GuteFarbeZweifel(f)) {
                Denk(std::string("Eigentlich möchte ich ") + FarbName[f] + " " +
                     WertName[ZugKarte(s_, v).Wert] + " spielen.\nIch bin aber nicht sicher, ob die Farbe " +
                     FarbName[f] + " gut ist...");
                const TKartenListe gut =
                    ListeFiltern(L, [&](int c) { return GuteFarbeZweifel(ZugKarte(s_, c).Farbe); });
                if (gut.Anzahl == 0) {
                    Denk("Leider finde ich keine andere richtig gute Farbe. Ich bleib bei meinem Entscheid.");
                } else if (gut.Anzahl < L.Anzahl && neustarts_ < 2) {
                    // Each restart uses up one of two, and it happens only if the good suits
                    // really shorten the list; otherwise the same card would be chosen and doubted
                    // again.
                    ++neustarts_;
                    L = gut;
                    continue;
                }
            }
        }
        // Leading into the first trick v can lose: a card that holds on longer and sometimes wins more.
        if (Fuehrt() && w_.Laeufe.ErsterVerlust[v] != INT_MAX &&
            s_.StichNr == w_.Laeufe.ErsterVerlust[v] + 1) {
            // Example in trick 3: v has ErsterVerlust 2, so some sample lost this very trick. A
            // replacement needs at least 4, meaning that no sample lost trick 3 or 4 with it, and
            // it must beat v's chance in at least one sample. The best by chance, then by points,
            // is played at once.
            int g = 0;
            for (int i = 0; i < L.Anzahl; ++i) {
                const int c = L.Karten[i];
                if (c == v || w_.Laeufe.ErsterVerlust[c] < s_.StichNr + 1) continue;
                bool einmal = false;
                for (int k = 1; k <= n_ && !einmal; ++k)
                    einmal = w_.Bloecke.Chance(c, k) > w_.Bloecke.Chance(v, k);
                if (!einmal) continue;
                if (!g || W(c).SiegChance > W(g).SiegChance ||
                    (W(c).SiegChance == W(g).SiegChance && W(c).EigenePunkte > W(g).EigenePunkte))
                    g = c;
            }
            if (g) {
                sofort = g;
                return false;
            }
        }
        // A lost card with points: the best cover in the first tricks, else its cheapest equal.
        if (W(v).StichTeam == 0 && Punktwert(s_, v) > 0) {
            if (s_.StichNr <= 2 && Folgt(v)) {
                const TKartenListe d = SlalomDeckungWaehlen(s_, L);
                // The cover card replaces v only if it costs fewer than 10 points. The swap for
                // the cheapest equal card follows, so it starts from the cover card if that was
                // taken.
                if (d.Anzahl > 0 && Punktwert(s_, d.Karten[0]) < 10) v = d.Karten[0];
            }
            v = GleicheKarteNachPunkten(v, false);
        }
        // Not a trick won yet: a card that surely takes this one, from the whole hand.
        if (!nochmal_ && !Fuehrt() && s_.KartenGespielt > 4 && W(v).StichTeam < n_) {
            bool keiner = true;
            // Stays true while no finished trick has gone to the own team; a trick without a valid
            // winner does not count against it.
            for (int q = 1; q < s_.StichNr && q <= 9; ++q)
                keiner &= !IstSitz(s_.Stiche[q].Gewinner) || IstGegner(s_.Stiche[q].Gewinner, w_.Ich);
            if (keiner) {
                TKartenListe sicher{};
                // Searches the nine slots instead of L, since earlier narrowing may have removed a
                // card that takes the trick in each sample. One such card is taken directly;
                // several become the new list, and nochmal_ stops this from repeating.
                for (int c = 1; c <= 9; ++c)
                    if (W(c).Stichproben > 0 && W(c).StichTeam == n_) sicher.Karten[sicher.Anzahl++] = c;
                if (sicher.Anzahl == 1) {
                    v = sicher.Karten[0];
                } else if (sicher.Anzahl > 1) {
                    nochmal_ = true;
                    L = sicher;
                    GleichePruefen();
                    continue;
                }
            }
        }
        // Third seat on the partner's sure trick: keep the end card when the next one is not ours.
        if (wahl && W(v).StichTeam == n_ && s_.KartenGespielt < 16 && s_.KartenGespielt != 2 &&
            s_.KartenGespielt % 4 == 2 && W(v).StichSelbst == 0 && IstEnde(v)) {
            const TKarte& k = ZugKarte(s_, v);
            const int schritt = k.Wert == As ? -1 : 1;
            int naechste = -1;
            for (int x = k.Wert + schritt; x >= 0 && x <= 8 && naechste < 0; x += schritt)
                if (s_.Besitzer[KartenIndex(k.Farbe, x)] != 0) naechste = KartenIndex(k.Farbe, x);
            // The neighbour is the next card of the suit still held, seen inward from v. If
            // neither the partner nor this seat has it in each sample, an opponent may, and giving
            // up the end card could make that card the winner there.
            if (naechste >= 0 && !Sicher(Partner(), naechste) && !Sicher(w_.Ich, naechste)) {
                int g = 0;
                for (int i = 0; i < L.Anzahl; ++i) {
                    const int c = L.Karten[i];
                    // The replacement must have beaten v in at least one sample; the best chance
                    // wins, and if that card is itself an Ass or a 6, v stays.
                    if (c != v && M(c, v) > 0 && (!g || W(c).SiegChance > W(g).SiegChance)) g = c;
                }
                if (g && !IstEnde(g)) v = g;
            }
        }
        // A sure trick of the team carries the most points an equal card can.
        if (W(v).StichTeam == n_) {
            v = GleicheKarteNachPunkten(v, true);
        }
        // From here on only a card that lost the trick for the team in each sample is looked at;
        // the rest of the loop decides which loser to give.
        if (W(v).StichTeam > 0) return true;
        // Middle card: following suit early with several cards, not the one the opponents pass most easily.
        if (Fuehrt() || s_.StichNr > 5 || !Folgt(v) || s_.KartenProFarbe[w_.Ich][s_.AusFarbe] <= 2)
            return true;
        int zahl[10] = {}, klein = INT_MAX, gross = -1;
        for (int i = 0; i < L.Anzahl; ++i) {
            const int c = L.Karten[i];
            const TKarte& k = ZugKarte(s_, c);
            for (int x = 0; x <= k.Wert; ++x) {
                const int index = KartenIndex(k.Farbe, x);
                // Counts the ranks up to the card's own that the seat lacks and an opponent may
                // hold, so it measures how many of their cards lie below it.
                zahl[c] += !Moeglich(w_.Ich, index) && GegnerMoeglich(index);
            }
            klein = std::min(klein, zahl[c]);
            gross = std::max(gross, zahl[c]);
        }
        if (klein == gross) return true;
        auto einzig = [&](int wert) {
            int k = 0;
            for (int i = 0; i < L.Anzahl; ++i) k += zahl[L.Karten[i]] == wert;
            return k == 1;
        };
        // An extreme is dropped only if a single card has it. Counts 0, 2 and 5 leave the card
        // with 2; counts 0, 0 and 5 drop only the last; two cards with 0 and 5 would leave
        // nothing, and v is kept.
        const bool kleinWeg = einzig(klein), grossWeg = einzig(gross);
        const TKartenListe rest = ListeFiltern(
            L, [&](int c) { return !((kleinWeg && zahl[c] == klein) || (grossWeg && zahl[c] == gross)); });
        if (rest.Anzahl == 0 || InListe(rest, v)) return true;
        if (rest.Anzahl == 1) {
            v = rest.Karten[0];
            return true;
        }
        L = rest;
        // A second middle-card round, or a used-up restart allowance, ends with the best candidate
        // of the shortened list instead of another pass.
        if (mitteNeu_ || neustarts_ >= 2) {
            v = Chooser(L);
            return true;
        }
        mitteNeu_ = true;
        ++neustarts_;
    }
}

// Runs the chain from the full list to one card: narrowing first, then the loop, then the swaps.
// endliste receives the list as the loop left it, also when sofort is played; in that case the
// swaps and the entry into e are skipped.
int TKette::Waehlen(TKartenListe& endliste, TTrumpfspielErgebnis& e) {
    const bool wahl = !w_.Bewertung;
    const TSpielSituation& S = s_;
    const int n = n_;
    endliste = L;
    if (L.Anzahl == 0) return 0;
    if (wahl && L.Anzahl > 1) {
        // Cards that win the match in each sample come first; within what is left, cards with a
        // chance of 1000 in each sample. Both steps go through Eng, so the list stays as it is
        // when no card qualifies.
        Eng(ListeFiltern(L, [&](int c) { return W(c).MatchGewonnen == n; }));
        Eng(ListeFiltern(L, [&](int c) {
            for (int i = 1; i <= n; ++i)
                if (w_.Bloecke.Chance(c, i) != 1000) return false;
            return true;
        }));
    }
    if (S.KartenGespielt <= 16) {
        if (L.Anzahl < 3)
            w_.Vergleich = TVergleich{};
        else
            L = KandidatenVergleichen(w_.Bloecke.Chance, w_.Vergleich, L, n);
    }
    // Third seat of the first trick that cannot follow keeps its Ass and 6 unless they are
    // covered by the next card or win the match anyway.
    if (S.KartenGespielt == 2 && L.Anzahl > 1 && ZugKarte(S, L.Karten[0]).Farbe != S.AusFarbe) {
        auto haelt = [&](int f, int r) { return S.Besitzer[KartenIndex(f, r)] == w_.Ich; };
        Eng(ListeFiltern(L, [&](int c) {
            const TKarte& k = ZugKarte(S, c);
            if (k.Wert == As) return W(c).MatchGewonnen == n || haelt(k.Farbe, Koenig);
            if (k.Wert == Wert6) return W(c).MatchGewonnen == n || haelt(k.Farbe, Wert7);
            return true;
        }));
    }
    GleichePruefen();
    const bool weiter = Schleife();
    endliste = L;
    if (!weiter) return sofort;
    if (!IstSlot(v)) return 0;
    const bool fuehrt = Fuehrt();
    // Longer runs at the first lead.
    if (wahl && S.KartenGespielt == 0 && S.Vorhand == 1 && L.Anzahl > 1) {
        int g = 0;
        for (int i = 0; i < L.Anzahl; ++i) {
            const int c = L.Karten[i];
            if (c != v && w_.Laeufe.EigenerLauf[c] > w_.Laeufe.EigenerLauf[v] &&
                Punktwert(S, c) >= Punktwert(S, v))
                g = c;
        }
        if (g) {
            // The runs are sums over the samples, so sums of 130 and 60 over 100 samples mean 0.7
            // tricks more. Above 0.5 one sample in favour of g is enough; below it, g must have
            // won more of the direct comparisons than it lost.
            const double mehr = static_cast<double>(w_.Laeufe.EigenerLauf[g] - w_.Laeufe.EigenerLauf[v]) / n;
            if ((M(g, v) >= 1 && mehr > 0.5) || M(g, v) > M(v, g)) v = g;
        }
    }
    // A lost discard keeps a card that can still win at one end of its suit.
    if (!fuehrt && W(v).StichTeam == 0 && S.KartenGespielt <= 16 && Abwurf(v) &&
        SlalomAbwurfHatWert(S, w_.Ich, v, w_.Haeufigkeit)) {
        // The substitute must lack such value itself and must have beaten v in at least one
        // sample. Of several, the last in the list is taken.
        int g = 0;
        for (int i = 0; i < L.Anzahl; ++i) {
            const int c = L.Karten[i];
            if (!SlalomAbwurfHatWert(S, w_.Ich, c, w_.Haeufigkeit) && M(c, v) > 0) g = c;
        }
        if (g) v = g;
    }
    // Third seat, the trick sure for the team: a discard may show an unmarked 6 or Ass.
    if (S.KartenGespielt % 4 == 2 && W(v).StichTeam == n && Abwurf(v) && !IstEnde(v)) {
        TKartenListe gleich{};
        GleichwertigeKarten(v, S, S.Trumpf, gleich);
        int g = 0;
        for (int i = 0; i < gleich.Anzahl; ++i) {
            const int c = gleich.Karten[i];
            // Only a card equal to v may take its place, so that the signal costs nothing in
            // strength, and it must have beaten v once in the samples. An end card already shown
            // would tell the partner nothing new.
            if (IstEnde(c) && !ZugKarte(S, c).Gezeigt && M(c, v) > 0) g = c;
        }
        if (g) v = g;
    }
    // Last seat on a lost trick: the cheapest of the own cards next to v that lose as well.
    if (S.KartenGespielt % 4 == 3 && W(v).StichTeam == 0) {
        const int pw = Punktwert(S, v);
        // More than 3 points start the search for a cheaper card without fail, 1 to 3 points only
        // on a random draw; a card without points cannot be undercut.
        if (pw > 3 || (pw >= 1 && Random(3) <= 1)) {
            const TKarte k = ZugKarte(S, v);
            int g = v;
            auto gehen = [&](int schritt) {
                for (int x = k.Wert + schritt; x >= 0 && x <= 8; x += schritt) {
                    const int index = KartenIndex(k.Farbe, x);
                    const int b = S.Besitzer[index];
                    if (b == 0) continue;
                    // Played cards are stepped over, but the first card of another player ends the
                    // walk. The cards reached so far form one block with v, so exchanging them
                    // does not change which of the other seats' cards they beat.
                    if (b != w_.Ich) return;
                    const int c = S.Platz[index];
                    if (IstSlot(c) && W(c).Stichproben > 0 && W(c).StichTeam == 0 &&
                        Punktwert(S, c) < Punktwert(S, g))
                        g = c;
                }
            };
            if (k.Wert != As) gehen(1);
            if (k.Wert != Wert6) gehen(-1);
            v = g;
        }
    }
    // The partner of the trump maker who has won every trick so far leads where the maker is good.
    if (fuehrt && S.StichNr > 1 && W(v).StichTeam < n && IstSitz(S.TrumpfMacher) &&
        S.TrumpfMacher == PartnerSitz(w_.Ich)) {
        bool alle = true;
        // A single trick won by anyone else, even by the partner, switches the rule off.
        for (int q = 1; q < S.StichNr && q <= 9; ++q) alle &= S.Stiche[q].Gewinner == w_.Ich;
        if (alle) {
            const bool oben = ObenStichtJetzt(S);
            const int tm = S.TrumpfMacher;
            auto gut = [&](int f) {
                const int w = SpitzenWert(S, f, oben);
                if (w < 0) return false;
                const int i = KartenIndex(f, w);
                // If the end card itself is still out, the possibility that the maker holds it is
                // enough. Otherwise the cards beyond w must all have been played by him, or he or
                // this seat must hold w in each sample. With the Koenig on top, only the Ass has
                // to be checked.
                if (w == Ende(oben)) return Moeglich(tm, i);
                bool vorher = true;
                for (int x = Ende(oben); x != w; x += oben ? -1 : 1)
                    vorher &= S.GespieltVon[KartenIndex(f, x)] == tm;
                return vorher || Sicher(tm, i) || Sicher(w_.Ich, i);
            };
            if (!gut(ZugKarte(S, v).Farbe)) {
                const int g = MeistePunkte(ListeFiltern(
                    L, [&](int c) { return c != v && gut(ZugKarte(S, c).Farbe) && W(c).StichTeam > 0; }));
                if (g && M(g, v) > 0) v = g;
            }
        }
    }
    // A discard on the partner's sure trick keeps the suit's end for the partner.
    if (wahl && W(v).StichTeam == n && W(v).StichSelbst == 0 && Abwurf(v) && !IstEnde(v)) {
        const int f = ZugKarte(S, v).Farbe, wert = ZugKarte(S, v).Wert;
        bool partnerKann = false;
        for (int x = 0; x < 9; ++x) partnerKann |= Moeglich(PartnerSitz(w_.Sicht), KartenIndex(f, x));
        // The Ass is tried before the 6. If this hand owns the end card and the held cards between
        // it and v, and the partner may still have the suit, the end card is given in place of v,
        // provided it has not been shown yet.
        for (const auto& [ende, endWert] : {std::pair{As, 8}, std::pair{Wert6, 0}}) {
            const int slot = SlotVon(S, w_.Ich, f, ende);
            if (IstSlot(slot) && partnerKann && SlalomRunGehoertHalter(S, f, wert, endWert) &&
                !ZugKarte(S, slot).Gezeigt) {
                v = slot;
                break;
            }
        }
        const TKarte& k = ZugKarte(S, v);
        // Reads v again, since the loop may have replaced it. Once this seat has played the 6
        // itself, its 7 gives way to its 8.
        if (k.Wert == Wert7 && S.GespieltVon[KartenIndex(k.Farbe, Wert6)] == w_.Ich) {
            const int acht = SlotVon(S, w_.Ich, k.Farbe, Wert8);
            if (IstSlot(acht)) v = acht;
        }
    }
    // Leading: avoid the suits the opponents led.
    if (GegnerFarbenMeiden(S, L, w_.Werte, w_.Bloecke.Chance, n, w_.Exakt, v)) Statistik(v);
    // Leading with a card the team may lose: one the team surely takes through the partner.
    if (!w_.Exakt && fuehrt && W(v).StichSelbst < n && W(v).StichTeam < n) {
        // Takes the trick through the partner: the team wins it in each sample, but not by this
        // card alone. Among such cards the most own points decide.
        const int g =
            MeistePunkte(ListeFiltern(L, [&](int c) { return W(c).StichTeam == n && W(c).StichSelbst < n; }));
        if (g) v = g;
    }
    // The partner's signals: his Ass (6) given on a trick he lost asks for the suit.
    if (wahl && fuehrt && W(v).StichTeam < n) {
        const bool oben = ObenStichtJetzt(S);
        const int p = PartnerSitz(w_.Ich);
        // A suit the opponents cannot hold is good at once. Otherwise the partner must have played
        // the end card while an opponent may now hold the top one, and the trick in which he gave
        // it decides whether that was a signal.
        auto gut = [&](int f) {
            bool gegner = false;
            for (int x = 0; x < 9; ++x) gegner |= GegnerMoeglich(KartenIndex(f, x));
            if (!gegner) return true;
            const int w = SpitzenWert(S, f, oben);
            if (w < 0 || w == Ende(oben) || !GegnerMoeglich(KartenIndex(f, w))) return false;
            const int ende = KartenIndex(f, Ende(oben));
            if (S.GespieltVon[ende] != p) return false;
            for (int q = 1; q < S.StichNr && q <= 9; ++q) {
                const TStich& st = S.Stiche[q];
                if (!IstGueltigeKarte(st.Karten[p]) || KartenIndex(st.Karten[p]) != ende) continue;
                if (st.Gewinner == p) return false;
                // The winner's card is of another suit, so the end card was a discard and counts
                // as a signal. If it fell on a trick of its own suit, it counts only when the
                // partner has played that suit again in a later trick.
                if (IstSitz(st.Gewinner) && st.Karten[st.Gewinner].Farbe != f) return true;
                for (int r = q + 1; r < S.StichNr && r <= 9; ++r)
                    if (S.Stiche[r].Karten[p].Farbe == f) return true;
                return false;
            }
            return false;
        };
        const int f = ZugKarte(S, v).Farbe;
        if (!gut(f) && SlalomSpitzeProzent(S, f, p, w_.Haeufigkeit) <= 80) {
            int g = MeistePunkte(
                ListeFiltern(L, [&](int c) { return gut(ZugKarte(S, c).Farbe) && W(c).StichTeam > 0; }));
            if (!g) g = MeistePunkte(ListeFiltern(L, [&](int c) { return W(c).StichTeam == n; }));
            if (g && g != v) {
                int besser = 0;
                for (int i = 1; i <= n; ++i) besser += w_.Bloecke.Punkte(g, i) > w_.Bloecke.Punkte(v, i);
                // More than a quarter of the samples must bring g more points than v: with 100
                // samples 26 are enough and 25 are not.
                if (besser * 4 > n) v = g;
            }
        }
    }
    // Obeslalom: the 6 under the partner's trick rather than the 7.
    if (wahl && S.Trumpf == obeslalom && !fuehrt &&
        (S.TrumpfMacher == w_.Ich || S.TrumpfMacher == PartnerSitz(w_.Sicht))) {
        const TKarte& k = ZugKarte(S, v);
        // Applies only while the partner holds the trick and the 7 would not take it, so the
        // exchange within the suit cannot cost the team this trick.
        if (k.Wert == Wert7 && !SchlaegtStich(S, k) && S.StichHalter == PartnerSitz(w_.Ich)) {
            const int sechs = SlotVon(S, w_.Ich, k.Farbe, Wert6);
            if (IstSlot(sechs)) v = sechs;
        }
    }
    // First trick against the leader: an Ass (undeslalom) or 6 (obeslalom) that loses is not given
    // away when its next card is not ours.
    if (wahl && S.KartenGespielt <= 3 && ErlaubteKartenTrumpfspiel(S).Anzahl > 1 &&
        IstGegner(S.AktStich.Ausspieler, w_.Ich) && W(v).StichTeam == 0 && Folgt(v)) {
        try {
            const TKarte& k = ZugKarte(S, v);
            if (((S.Trumpf == undeslalom && k.Wert == As) || (S.Trumpf == obeslalom && k.Wert == Wert6)) &&
                !NaechsteKarteEigen(w_.Ich, v, S)) {
                // Searches the legal cards and not L, because L may have been narrowed to the very
                // card that is to be kept. The substitute needs samples of its own and, in at
                // least one of them, a chance no lower than that of v.
                const TKartenListe legal = ErlaubteKartenTrumpfspiel(S);
                const int g = MeistePunkte(ListeFiltern(
                    legal, [&](int c) { return ZugKarte(S, c).Wert != k.Wert && W(c).Stichproben > 0; }));
                if (g) {
                    bool einmal = false;
                    for (int i = 1; i <= n && !einmal; ++i)
                        einmal = w_.Bloecke.Chance(g, i) >= w_.Bloecke.Chance(v, i);
                    if (einmal) v = g;
                }
            }
        } catch (const std::exception&) {
            w_.Regeln.Umg().FehlerLoggen("swslalom Gegner gibt nicht 6 As auf 1");
        }
    }
    // The dearest equal card on a sure trick, the cheapest on a lost one with a shown card.
    if (wahl && !IstEnde(v)) {
        int g = 0;
        if (W(v).StichTeam == n)
            g = gibwertvollste(S, v);
        else if (W(v).StichTeam == 0 && ZugKarte(S, v).Gezeigt)
            g = gibwertloseste(S, v);
        // The swap must be neutral: the same shown state, so that the opponents learn nothing
        // different, the same number of team tricks and figures from the search. A g of 0 means
        // neither case applied and fails the slot test.
        if (IstSlot(g) && g != v && ZugKarte(S, g).Gezeigt == ZugKarte(S, v).Gezeigt &&
            W(g).StichTeam == W(v).StichTeam && W(g).Stichproben > 0) {
            v = g;
            Statistik(v);
        }
    }
    ErgebnisEintragen(w_.Ich, chance_, eigene_, gegner_, e.ChanceProSitz, e.PunkteProSitz);
    return v;
}

}  // namespace

int SlalomKarteWaehlen(const TSlalomWahl& w, TKartenListe l, TKartenListe& endliste,
                       TTrumpfspielErgebnis& e) {
    // Each choice gets a fresh chain, so restart counters and flags begin at zero; the chain only
    // refers to w, and the votes it computes remain in w's comparison table for the caller.
    TKette kette(w, l);
    return kette.Waehlen(endliste, e);
}

// Drops leads into suits that the opponents control at one of the two ends, judged by the samples.
// A card that takes the trick for the team in each of the n samples stays regardless of its suit.
TKartenListe SlalomWeisFilter(const TSpielSituation& s, const TKartenListe& l, const TKartenHaeufigkeit& h,
                              int n, const Feld<TKandidatenWerte, 1, 9>& werte) {
    const int p = s.AmZug;
    const int g1 = NaechsterSpieler(p), g2 = PartnerSitz(g1);
    auto nurGegner = [&](int farbe, bool oben) {
        // The first card from that end that anybody holds in some sample.
        for (int i = 0; i < 9; ++i) {
            const int c = KartenIndex(farbe, oben ? 8 - i : i);
            int zusammen = 0;
            for (int sitz = 1; sitz <= 4; ++sitz) zusammen += h.Anzahl[sitz][c];
            if (zusammen == 0) continue;
            // The first card found decides for the end. If it was held 40 times, 25 by one
            // opponent and 15 by the other, it is theirs alone; a single sample with the partner
            // makes 41 against 40, and the end no longer counts as lost.
            return zusammen == h.Anzahl[g1][c] + h.Anzahl[g2][c];
        }
        return false;
    };
    const TKartenListe r = ListeFiltern(l, [&](int c) {
        if (werte[c].StichTeam == n) return true;
        const int f = ZugKarte(s, c).Farbe;
        return !nurGegner(f, true) && !nurGegner(f, false);
    });
    // Every candidate looks doubtful: the list is kept rather than left without a card.
    return r.Anzahl > 0 ? r : l;
}

}  // namespace duzo::schieber
