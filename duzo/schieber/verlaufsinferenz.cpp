/*
 * Bends one sampled deal towards the cards played so far. VerlaufCheck hands the sample to a
 * TVerlauf, which replays the completed tricks; the rules of the game mode turn plays into two
 * percent tables, Weg (the seat should lose the card) and Zu (the seat should get it). Ziehen then
 * draws against both tables and exchanges cards between seats. Up to three attempts run, each with
 * two replay passes over the same hands and one round of exchanges, ending early when nothing
 * moved. Gesehen, the marks and the discard notes restart with each pass, while HatFarbe, Weg and
 * Zu carry over.
 */
#include "duzo/schieber/verlaufsinferenz.h"

#include <cstring>

#include "duzo/engine/wissen.h"
#include "duzo/engine/zufall.h"

namespace duzo::schieber {

namespace {

// The first three orders list a suit from the most to the fewest points, so Ziehen tries the
// valuable cards first. Obenabe runs As 11, ten 10, eight 8, König 4, Dame 3, Bauer 2, then the
// cards worth nothing.
constexpr int ObenabeFolge[9] = {As, Wert10, Wert8, Koenig, Dame, Bauer, Wert9, Wert7, Wert6};
constexpr int UndenufeFolge[9] = {Wert6, Wert10, Wert8, Koenig, Dame, Bauer, Wert9, Wert7, As};
constexpr int TrumpfWertFolge[9] = {Bauer, Wert9, As, Wert10, Koenig, Dame, Wert8, Wert7, Wert6};
// Trick strength, not points: the ten stands behind the Dame here but directly behind the As in
// TrumpfWertFolge. The walks over equivalent trumps need this order.
constexpr int TrumpfStaerkeFolge[9] = {Bauer, Wert9, As, Koenig, Dame, Wert10, Wert8, Wert7, Wert6};
// Lies outside the suits 0..3, so an empty slot excludes no suit when it is compared with a suit
// index.
constexpr int KeineFarbeV = 9;

// Position in the trump strength order, 0 for the Bauer; a smaller result beats a larger one. An
// unknown rank falls back to the weakest place, 8.
int StaerkePos(int wert) {
    for (int i = 0; i < 9; ++i)
        if (TrumpfStaerkeFolge[i] == wert) return i;
    return 8;
}

// Wraps a seat counted onwards from a leader back into 1..4: leader 3 plus 2 gives 5 and becomes
// 1. The argument must be at least 1.
int Sitz(int sitz) {
    return (sitz - 1) % 4 + 1;
}

enum class Satz { Keiner, Obenabe, Undenufe, Slalom, Trumpf, Misere, Tutti, DreiMalDrei, Riesenslalom };
enum class Schritt { Oben, Unten, Slalom, Trumpf, DreiMalDrei };

// Groups a trump mode by the rule set that reads it. Both slalom directions share one set, and a
// value that is neither a suit nor one of these four modes yields Keiner.
Satz Art(int trumpf) {
    if (trumpf <= Schaufel) return Satz::Trumpf;
    if (trumpf == obenabe) return Satz::Obenabe;
    if (trumpf == undenufe) return Satz::Undenufe;
    if (trumpf == obeslalom || trumpf == undeslalom) return Satz::Slalom;
    return Satz::Keiner;
}

// Which cards a discard concerns: the rank that says nothing and the three ranks it denies.
struct TSignal {
    // A discard of this rank neither fills a discard slot nor sets a weight in Verwerfen.
    int Behalten;
    int Raenge[3];
};
constexpr TSignal SignalOben{As, {Dame, Koenig, As}};
constexpr TSignal SignalUnten{Wert6, {Wert6, Wert7, Wert8}};

// Holds references to the sample and the rule objects, so they must outlive it. The sample itself
// is changed by Ausfuehren; Gewichte afterwards copies out what the last attempt left in the
// tables.
class TVerlauf {
  public:
    TVerlauf(TSpielSituation& s, const TRegeln& r, const TSchieberSpielerRegeln& sr, const TCoiffeurZeilen& z,
             int sitz)
        : S(s), R(r), SR(sr), Z(z), sitzArg_(sitz) {}

    void Ausfuehren();
    TVerlaufGewichte Gewichte() const {
        TVerlaufGewichte g;
        std::memcpy(g.Weg, Weg, sizeof Weg);
        std::memcpy(g.Zu, Zu, sizeof Zu);
        return g;
    }

  private:
    // --- Replay.
    void Schritt(Schritt art);
    void FarbeNichtBedient(int s, const TKarte& k, int aus);
    int TruempfeUngesehen() const;
    bool KannUeberstechen(const TKarte& k, int sitz) const;
    bool IstHoechsteKarte(const TKarte& k, int modus) const;
    const TKarte& Karte(int sitz) const { return S.Stiche[q].Karten[sitz]; }
    // Has to be asked before the card is stepped, because Schritt moves the mark on as soon as the
    // master card falls.
    bool Meister(const TKarte& k, bool hoch) const;

    // --- Equivalent-card rules.
    void Walk(int s, int f, int r, bool hoehere, bool neunBauer);
    void WalkTrumpf(int s, int f, int r, bool hoehere);
    void Hoehere(int s, const TKarte& k, bool neunBauer = false);
    void Billigere(int s, const TKarte& k, bool neunBauer = false);
    // Denies a card only while it is unseen and the seat holds it in this attempt's hands, so no
    // weight is set for a card lying elsewhere.
    void Weg100(int s, int f, int w) {
        if (!Gesehen[f][w] && Besitz0[f][w] == s) Weg[s][f][w] = 100;
    }

    // --- Rules by trump mode.
    void Verwerfen(const TSignal& sig);
    void Muster(::duzo::schieber::Schritt art, bool misere, int slalomModus, bool riesen);
    void RegelnObenabe(bool misere);
    void RegelnUndenufe();
    void RegelnSlalom();
    void RegelnTrumpf();
    void RegelnTutti();
    void RegelnDreiMalDrei();
    void RegelnRiesenslalom();
    void SlalomVorschau();
    void Markierungen();

    // --- Moves.
    int Ziehen();
    void KartenJeHalter(int (&anzahl)[5]) const;
    int ZielSitz(int f, int w);

    TSpielSituation& S;
    const TRegeln& R;
    const TSchieberSpielerRegeln& SR;
    const TCoiffeurZeilen& Z;
    int sitzArg_;

    // Chosen once per run in Ausfuehren; selects the rules and, in Ziehen, the order in which
    // cards are drawn.
    Satz satz_ = Satz::Keiner;
    int trumpf_ = -1;  // the suit that trumps in the trick being read, -1 for none
    // False only where another seat has shown the card; plays during the replay do not change it.
    bool KannHaben[5][4][9];
    // Starts true and only ever turns false. Since it is not reset between passes, the second pass
    // knows from its first trick the voids that the first pass found late.
    bool HatFarbe[5][4];
    bool Gesehen[4][9];
    // The best unseen rank of each suit seen from the top and from the bottom, moved on by
    // Schritt.
    int Hoechste[4], Tiefste[4];
    // The first and second suit a seat discarded in this pass, KeineFarbeV while open.
    int ErstV[5], ZweitV[5];
    // Holder and points of each card as the attempt began. The rules read this snapshot, while
    // Ziehen checks the live tables because its own exchanges change them.
    byte Besitz0[4][9];
    int Wert0[4][9];
    // Percent chances by seat, suit and rank: 0 does nothing, 100 fires on every draw. Later rules
    // overwrite earlier ones for the same card.
    byte Weg[5][4][9], Zu[5][4][9];
    // v is the seat whose view is taken and whose hand stays untouched, p its partner.
    int v = 1, p = 3;
    bool unserTrumpf_ = false;
    // q is the trick being replayed and akt the seat whose card the next Schritt takes.
    int q = 1, akt = 1, gezaehlt = 0, trumpfGezaehlt = 0, versuch = 1, pass = 1;
    bool hoch_ = true;
    // Riesenslalom row: two discard slots and a flag per suit for each seat.
    int rsSlot1[5], rsSlot2[5];
    bool rsFlag[5][4];
    bool rsNotiert = false;
};

// Plays the card of seat akt in trick q. akt moves on even when the card is invalid, so four calls
// always go once round the table. Callers that judge a card do so before its step, while it still
// counts as unseen.
void TVerlauf::Schritt(::duzo::schieber::Schritt art) {
    const TStich& st = S.Stiche[q];
    const TKarte& k = st.Karten[akt];
    const int sitz = akt;
    akt = NaechsterSpieler(akt);
    if (!IstGueltigeKarte(k)) return;
    const int f = k.Farbe, r = k.Wert;
    Gesehen[f][r] = true;
    if (sitz != st.Ausspieler && IstSitz(st.Ausspieler) && IstGueltigeKarte(st.Karten[st.Ausspieler]))
        FarbeNichtBedient(sitz, k, st.Karten[st.Ausspieler].Farbe);
    // Slalom moves both marks, since either end of a suit can be wanted in a later trick.
    // DreiMalDrei moves neither, which is why its rules ask IstHoechsteKarte instead of Meister.
    const bool oben =
        art == Schritt::Oben || art == Schritt::Slalom || (art == Schritt::Trumpf && f != trumpf_);
    const bool unten = art == Schritt::Unten || art == Schritt::Slalom;
    // The trump mark follows strength, not rank: once the Bauer has fallen it goes to the nine, or
    // to the As if the nine is already seen.
    if (art == Schritt::Trumpf && f == trumpf_ && r == Hoechste[f]) {
        int neu = 0;
        for (int i = StaerkePos(r) + 1; i < 9; ++i)
            if (!Gesehen[f][TrumpfStaerkeFolge[i]]) {
                neu = TrumpfStaerkeFolge[i];
                break;
            }
        Hoechste[f] = neu;
    }
    // The new mark is the next unseen rank below: if the König went earlier, the As falling now
    // moves the mark to the Dame. With the whole suit seen it ends at 0.
    if (oben && r == Hoechste[f]) {
        int neu = 0;
        for (int x = r - 1; x >= 0; --x)
            if (!Gesehen[f][x]) {
                neu = x;
                break;
            }
        Hoechste[f] = neu;
    }
    if (unten && r == Tiefste[f]) {
        int neu = 8;
        for (int x = r + 1; x <= 8; ++x)
            if (!Gesehen[f][x]) {
                neu = x;
                break;
            }
        Tiefste[f] = neu;
    }
    ++gezaehlt;
    if (art == Schritt::DreiMalDrei && f == trumpf_) ++trumpfGezaehlt;
}

// Notes a void from a card that did not follow the led suit. Trumping a side suit proves nothing,
// because in Jass a player may trump while still holding the suit.
void TVerlauf::FarbeNichtBedient(int s, const TKarte& k, int aus) {
    if (!HatFarbe[s][aus] || k.Farbe == aus) return;
    if (trumpf_ >= 0 && aus == trumpf_) {
        // A seat may keep the Buur back: only once it is out of the question is it void.
        if (Gesehen[trumpf_][Bauer] || !KannHaben[s][trumpf_][Bauer]) HatFarbe[s][trumpf_] = false;
    } else if (!(trumpf_ >= 0 && k.Farbe == trumpf_)) {
        HatFarbe[s][aus] = false;
    }
}

// Counts the trumps not yet replayed, wherever they lie, the viewer's own hand included; 0 without
// a trump suit.
int TVerlauf::TruempfeUngesehen() const {
    int n = 0;
    for (int w = 0; w < 9; ++w) n += trumpf_ >= 0 && !Gesehen[trumpf_][w];
    return n;
}

// Whether the seat might hold a card that beats k, judged by voids and shown cards and not by the
// sampled hand. Against a trump only stronger trumps count: for the nine that is just the Bauer.
// Against a side card any possible trump is enough, and without trumps a higher card of the same
// suit.
bool TVerlauf::KannUeberstechen(const TKarte& k, int sitz) const {
    sitz = Sitz(sitz);
    if (trumpf_ < 0 || !IstGueltigeKarte(k)) return false;
    if (k.Farbe == trumpf_) {
        if (!HatFarbe[sitz][trumpf_]) return false;
        for (int i = 0; i < StaerkePos(k.Wert); ++i)
            if (KannHaben[sitz][trumpf_][TrumpfStaerkeFolge[i]]) return true;
        return false;
    }
    if (HatFarbe[sitz][trumpf_]) return true;
    if (k.Wert == As) return false;
    for (int w = k.Wert + 1; w <= 8; ++w)
        if (KannHaben[sitz][k.Farbe][w]) return true;
    return false;
}

// True when k is the best unseen card, so it must be asked before k is stepped. With a trump suit,
// a side card qualifies only after all nine trumps have been seen.
bool TVerlauf::IstHoechsteKarte(const TKarte& k, int modus) const {
    if (modus <= Schaufel) {
        if (k.Farbe == modus) {
            for (const int w : TrumpfStaerkeFolge)
                if (!Gesehen[modus][w]) return w == k.Wert;
            return false;
        }
        for (int w = 0; w < 9; ++w)
            if (!Gesehen[modus][w]) return false;
        for (int w = 8; w >= 0; --w)
            if (!Gesehen[k.Farbe][w]) return w == k.Wert;
        return false;
    }
    if (modus == obenabe) {
        for (int w = 8; w >= 0; --w)
            if (!Gesehen[k.Farbe][w]) return w == k.Wert;
        return false;
    }
    if (modus == undenufe) {
        for (int w = 0; w <= 8; ++w)
            if (!Gesehen[k.Farbe][w]) return w == k.Wert;
    }
    return false;
}

bool TVerlauf::Meister(const TKarte& k, bool hoch) const {
    if (!IstGueltigeKarte(k)) return false;
    return hoch ? k.Wert == Hoechste[k.Farbe] : k.Wert == Tiefste[k.Farbe];
}

// Finds the cards of seat s that were as good as the one played: going up and down from rank r,
// seen cards are passed over and the first unseen card of another seat ends the direction. If s
// played the König, holds the ten and Dame and Bauer are gone, the ten was equivalent. With
// `hoehere` its 10 points exceed the 4, so the ten is marked to leave the hand.
void TVerlauf::Walk(int s, int f, int r, bool hoehere, bool neunBauer) {
    for (const int richtung : {1, -1})
        for (int x = r + richtung; x >= 0 && x <= 8; x += richtung) {
            if (Gesehen[f][x]) continue;
            if (Besitz0[f][x] != s) break;
            // With `neunBauer` these two end the walk like a foreign card, so nothing is concluded
            // about them or beyond them.
            if (neunBauer && (x == Wert9 || x == Bauer)) break;
            if (hoehere ? Wert0[f][x] > Wert0[f][r] : Wert0[f][x] < Wert0[f][r]) Weg[s][f][x] = 100;
        }
}

// The same walk for trumps along the strength order, where Bauer, nine and As are neighbours
// although their ranks are not.
void TVerlauf::WalkTrumpf(int s, int f, int r, bool hoehere) {
    const int pos = StaerkePos(r);
    for (const int richtung : {1, -1})
        for (int i = pos + richtung; i >= 0 && i <= 8; i += richtung) {
            const int x = TrumpfStaerkeFolge[i];
            if (Gesehen[f][x]) continue;
            if (Besitz0[f][x] != s) break;
            if (hoehere ? Wert0[f][x] > Wert0[f][r] : Wert0[f][x] < Wert0[f][r] + r) Weg[s][f][x] = 100;
        }
}

// Reads a play that would have gained from more points: equivalent cards worth more are denied to
// the seat.
void TVerlauf::Hoehere(int s, const TKarte& k, bool neunBauer) {
    if (!IstSitz(s) || !IstGueltigeKarte(k)) return;
    if (trumpf_ >= 0 && k.Farbe == trumpf_)
        WalkTrumpf(s, k.Farbe, k.Wert, true);
    else
        Walk(s, k.Farbe, k.Wert, true, neunBauer);
}

// Reads a play that wanted to give few points: equivalent cheaper cards are denied to the seat. A
// side card worth 0 has nothing cheaper below it, so the walk is skipped.
void TVerlauf::Billigere(int s, const TKarte& k, bool neunBauer) {
    if (!IstSitz(s) || !IstGueltigeKarte(k)) return;
    if (trumpf_ >= 0 && k.Farbe == trumpf_)
        WalkTrumpf(s, k.Farbe, k.Wert, false);
    else if (Wert0[k.Farbe][k.Wert] != 0)
        Walk(s, k.Farbe, k.Wert, false, neunBauer);
}

// Reads discards as a seat showing where it is weak: the three ranks of the signal are denied in
// the discarded suit. A first discard weighs 95 for the team of the seat to move and 80 for the
// other, a second suit 85 and 70. It must run before the trick is stepped, and from trick 8 on
// nothing is read.
void TVerlauf::Verwerfen(const TSignal& sig) {
    if (SR.WirVerwerfen || q >= 8) return;
    const TStich& st = S.Stiche[q];
    const int l = st.Ausspieler;
    if (!IstSitz(l) || !IstGueltigeKarte(st.Karten[l])) return;
    const int aus = st.Karten[l].Farbe;
    for (int s = 1; s <= 4; ++s) {
        if (s == l) continue;
        const TKarte& k = st.Karten[s];
        if (!IstGueltigeKarte(k) || k.Farbe == aus || (trumpf_ >= 0 && k.Farbe == trumpf_)) continue;
        const int g = k.Farbe;
        // Counts the side suits the seat may still hold, leaving out its first discarded suit.
        // With only one left the discard was no free choice and says nothing.
        int c = 0;
        for (int x = 0; x < 4; ++x) c += x != trumpf_ && HatFarbe[s][x] && x != ErstV[s];
        const bool gleich = s % 2 == S.AmZug % 2;
        int w = 0;
        if (ErstV[s] == KeineFarbeV && c > 1 && k.Wert != sig.Behalten) {
            ErstV[s] = g;
            w = gleich ? 95 : 80;
        } else if (ErstV[s] != KeineFarbeV && ZweitV[s] == KeineFarbeV && g != ErstV[s] && c > 1 &&
                   k.Wert != sig.Behalten) {
            ZweitV[s] = g;
            w = gleich ? 85 : 70;
        }
        if (w)
            for (const int r : sig.Raenge) Weg[s][g][r] = static_cast<byte>(w);
    }
}

// Replays trick q and applies the equivalent-card rules to the seats that played after the trick
// was decided. Each rule runs before the step of its own card, so cards played later in the trick
// still count as unseen and block the walk. The three cases are a master led, a master from the
// second seat, and the third seat holding the trick.
void TVerlauf::Muster(::duzo::schieber::Schritt art, bool misere, int slalomModus, bool riesen) {
    const TStich& st = S.Stiche[q];
    const int l = st.Ausspieler;
    if (!IstSitz(l)) return;
    const bool slalom = art == Schritt::Slalom;
    auto sitzVon = [&](int i) { return Sitz(l + i); };
    auto karte = [&](int i) -> const TKarte& { return st.Karten[sitzVon(i)]; };
    // The rule that spares the winner's partner a more valuable neighbour (hoehere) and the one
    // that denies the losing side a cheaper one; Misère swaps them.
    auto regel = [&](int i, bool hoehere) {
        const int s = sitzVon(i);
        if (s == v) return;
        const TKarte& k = karte(i);
        if (misere) hoehere = !hoehere;
        // In either form it is the rule for the losing side that waits for the second pass; the
        // one for the winner's partner runs in both.
        const bool nurPass2 = misere ? hoehere : !hoehere;
        if (nurPass2 && pass != 2) return;
        // In slalom the 6 and the As are each the best card of one direction, so playing one is
        // not read as a choice about points.
        if (slalom && hoehere && !misere && (k.Wert == Wert6 || k.Wert == As)) return;
        if (hoehere)
            Hoehere(s, k);
        else
            Billigere(s, k);
    };
    const TKarte& c0 = karte(0);
    if (!IstGueltigeKarte(c0)) return;
    const int f0 = c0.Farbe;
    akt = l;
    // The lead cannot be beaten in its suit, so the second and fourth seat are read as giving few
    // points and the partner as giving many.
    if (Meister(c0, hoch_)) {
        Schritt(art);
        regel(1, false);
        Schritt(art);
        regel(2, true);
        const int s3 = sitzVon(2);
        const TKarte& k3 = karte(2);
        // The partner under a master lead also shows the other direction: after obeslalom a 7
        // denies the 6, after undeslalom a König denies the As. In Riesenslalom a discarded 6
        // additionally promises the 7 at 90 percent, and a discarded As the König.
        if (slalom && unserTrumpf_ && s3 != v) {
            if (!riesen) {
                if (slalomModus == obeslalom && k3.Wert == Wert7) Weg100(s3, k3.Farbe, Wert6);
                if (slalomModus == undeslalom && k3.Wert == Koenig) Weg100(s3, k3.Farbe, As);
            } else if (slalomModus == obenabe) {
                if (k3.Wert == Wert7) Weg100(s3, k3.Farbe, Wert6);
                if (k3.Wert == Wert6 && k3.Farbe != f0) Zu[s3][k3.Farbe][Wert7] = 90;
            } else {
                if (k3.Wert == Koenig) Weg100(s3, k3.Farbe, As);
                if (k3.Wert == As && k3.Farbe != f0) Zu[s3][k3.Farbe][Koenig] = 90;
            }
        }
        Schritt(art);
        regel(3, false);
        Schritt(art);
        return;
    }
    // Used up by the first trick of the pass that was not led with a master and not won by the
    // trump maker. If it falls before the change of direction, the trump maker is credited with
    // the second-best card of the led suit.
    if (riesen && !rsNotiert && IstSitz(st.Gewinner) && st.Gewinner != S.TrumpfMacher) {
        rsNotiert = true;
        if (q < Z.RiesenslalomWechselStich[Paritaet(R.Runde)] && IstSitz(S.TrumpfMacher))
            Zu[S.TrumpfMacher][f0][hoch_ ? Koenig : Wert7] = 100;
    }
    Schritt(art);
    const TKarte& c1 = karte(1);
    if (c1.Farbe == f0 && Meister(c1, hoch_)) {
        Schritt(art);
        regel(2, false);
        Schritt(art);
        regel(3, true);
        Schritt(art);
        return;
    }
    Schritt(art);
    const TKarte& c2 = karte(2);
    // Being the recorded winner is enough here, as only the fourth seat is still to play. If that
    // seat wins, nobody follows and no rule applies.
    if (c2.Farbe == f0 && (Meister(c2, hoch_) || sitzVon(2) == st.Gewinner)) {
        Schritt(art);
        regel(3, false);
        Schritt(art);
        return;
    }
    Schritt(art);
    Schritt(art);
}

// Resets the marks to a full deck. The trump suit starts at the Bauer, its strongest card, in line
// with the strength order Schritt follows.
void TVerlauf::Markierungen() {
    for (int f = 0; f < 4; ++f) {
        Hoechste[f] = satz_ == Satz::Trumpf && f == trumpf_ ? Bauer : As;
        Tiefste[f] = Wert6;
    }
}

// Decides whether the g-prefixed convention switches apply instead of the plain ones; Coiff1 and
// Coiff2 use the plain ones regardless of Vorhand.
bool GForm(const TSpielSituation& s, const TRegeln& r) {
    return s.Vorhand == 0 && r.CoiffeurArt != Coiff1 && r.CoiffeurArt != Coiff2;
}

// Serves obenabe and Misère. The discard signals and the opening convention are left out for
// Misère, where Muster swaps the two rules instead.
void TVerlauf::RegelnObenabe(bool misere) {
    const bool g = GForm(S, R);
    for (q = 1; q < S.StichNr && q <= 9; ++q) {
        const TStich& st = S.Stiche[q];
        const int l = st.Ausspieler;
        if (!IstSitz(l)) continue;
        hoch_ = true;
        if (!misere) {
            const TKarte& c0 = st.Karten[l];
            const int pp = PartnerSitz(l);
            // Under this convention the partner answers a led As with the König, so following suit
            // with another card denies the König.
            if (q == 1 && (g ? SR.gAsKing : SR.AsKing) && c0.Wert == As) {
                const TKarte& kp = st.Karten[pp];
                if (kp.Farbe == c0.Farbe && kp.Wert != Koenig) Weg[pp][c0.Farbe][Koenig] = 100;
            }
            Verwerfen(SignalOben);
        }
        Muster(Schritt::Oben, misere, 0, false);
    }
}

// Mirror of obenabe from the bottom: the lowest card is master and a led 6 asks for the 7.
void TVerlauf::RegelnUndenufe() {
    const bool g = GForm(S, R);
    for (q = 1; q < S.StichNr && q <= 9; ++q) {
        const TStich& st = S.Stiche[q];
        const int l = st.Ausspieler;
        if (!IstSitz(l)) continue;
        hoch_ = false;
        const TKarte& c0 = st.Karten[l];
        const int pp = PartnerSitz(l);
        if (q == 1 && (g ? SR.gSechsSieben : SR.SechsSieben) && c0.Wert == Wert6) {
            const TKarte& kp = st.Karten[pp];
            if (kp.Farbe == c0.Farbe && kp.Wert != Wert7) Weg[pp][c0.Farbe][Wert7] = 100;
        }
        Verwerfen(SignalUnten);
        Muster(Schritt::Unten, false, 0, false);
    }
}

// A replay ahead of the real one that looks only at discards of the leader's partner: a 6 promises
// the 7 of that suit, an As the König, as long as the promised card is unseen at that point.
// Besides Zu it leaves the voids it found in HatFarbe; the cards seen and the marks are put back
// for the replay that follows.
void TVerlauf::SlalomVorschau() {
    bool sechs = false, as = false;
    for (q = 1; q < S.StichNr && q <= 9; ++q) {
        const TStich& st = S.Stiche[q];
        const int l = st.Ausspieler;
        if (!IstSitz(l) || !IstGueltigeKarte(st.Karten[l])) continue;
        akt = l;
        Schritt(Schritt::Slalom);
        Schritt(Schritt::Slalom);
        const int pp = akt;
        const TKarte& kp = st.Karten[pp];
        if (IstGueltigeKarte(kp) && kp.Farbe != st.Karten[l].Farbe) {
            if (kp.Wert == Wert6 && !Gesehen[kp.Farbe][Wert7]) {
                Zu[pp][kp.Farbe][Wert7] = 100;
                sechs = true;
            }
            if (kp.Wert == As && !Gesehen[kp.Farbe][Koenig]) {
                Zu[pp][kp.Farbe][Koenig] = 100;
                as = true;
            }
        }
        Schritt(Schritt::Slalom);
        Schritt(Schritt::Slalom);
        // From trick 5 on it stops once both signals were found, or with 20 percent chance per
        // trick after one. The draw is made only in the second case, so reordering the test would
        // shift the random sequence.
        if (q >= 5 && ((sechs && as) || ((sechs || as) && Random(100) < 20))) break;
    }
    if (S.StichNr > 1) std::memset(Gesehen, 0, sizeof Gesehen);
    Markierungen();
}

void TVerlauf::RegelnSlalom() {
    const int modus = S.Trumpf;
    // Runs once per check, in the very first pass, and only when the sample stands between two
    // tricks.
    if (pass == 1 && versuch == 1 && S.KartenGespielt % 4 == 0) SlalomVorschau();
    const bool g = GForm(S, R);
    for (q = 1; q < S.StichNr && q <= 9; ++q) {
        const TStich& st = S.Stiche[q];
        const int l = st.Ausspieler;
        if (!IstSitz(l)) continue;
        // The direction alternates by trick. With undeslalom trick 1 is played from the bottom
        // (true against false) and trick 2 from the top (false against false).
        hoch_ = (q % 2 == 1) == (modus == obeslalom);
        const TKarte& c0 = st.Karten[l];
        const TKarte& kp = st.Karten[PartnerSitz(l)];
        const int pp = PartnerSitz(l);
        if (q == 1 && IstGueltigeKarte(c0)) {
            // The next trick runs the other way, so the partner answers an As with the 6 of the
            // suit; following with another card denies it.
            if (modus == obeslalom && (g ? SR.gslAs6 : SR.slAs6) && c0.Wert == As && kp.Farbe == c0.Farbe &&
                kp.Wert != Wert6)
                Weg[pp][c0.Farbe][Wert6] = 100;
            if (modus == undeslalom && (g ? SR.gsl6As : SR.sl6As) && c0.Wert == Wert6 &&
                kp.Farbe == c0.Farbe && kp.Wert != As)
                Weg[pp][c0.Farbe][As] = 100;
            // Leading the second-best card is read as holding the best one as well, with no switch
            // to turn this off.
            if (modus == obeslalom && c0.Wert == Koenig) Zu[l][c0.Farbe][As] = 100;
            if (modus == undeslalom && c0.Wert == Wert7) Zu[l][c0.Farbe][Wert6] = 100;
        }
        Muster(Schritt::Slalom, false, modus, false);
    }
}

// Steps each trick up to its winner and then reads the seats that played after it. Unlike in
// Muster, both kinds of rule run in both passes.
void TVerlauf::RegelnTrumpf() {
    const int t = trumpf_;
    auto hoechsteWeg = [&](int l) {
        for (int f = 0; f < 4; ++f)
            if (f != t) Weg[l][f][Hoechste[f]] = 100;
    };
    for (q = 1; q < S.StichNr && q <= 9; ++q) {
        const TStich& st = S.Stiche[q];
        const int l = st.Ausspieler;
        if (!IstSitz(l) || !IstGueltigeKarte(st.Karten[l])) continue;
        const TKarte& c0 = st.Karten[l];
        // With both opponents void in trump a master card could have been led without being
        // trumped, so leading a lesser side card denies the leader the master of each side suit.
        // The count must also fit: in trick 5 exactly four trumps are still unseen.
        if (c0.Farbe != t && c0.Wert != Hoechste[c0.Farbe] && !HatFarbe[Sitz(l + 1)][t] &&
            !HatFarbe[Sitz(l + 3)][t] && Gesehen[t][Bauer] && TruempfeUngesehen() + q == 9)
            hoechsteWeg(l);
        Verwerfen(SignalOben);
        // Place of the winner counted from the leader, 1..4. A trick without a usable winner ends
        // as 4, where no later seat is left to judge.
        int n = 1;
        while (n <= 4 && Sitz(l + n - 1) != st.Gewinner) ++n;
        if (n > 4) n = 4;
        akt = l;
        for (int i = 0; i < n; ++i) Schritt(Schritt::Trumpf);
        const TKarte& wk = st.Karten[Sitz(l + n - 1)];
        auto regel = [&](int i, bool hoehere) {
            const int s = Sitz(l + i);
            if (s == v) return;
            if (hoehere)
                Hoehere(s, st.Karten[s]);
            else
                Billigere(s, st.Karten[s]);
        };
        if (n == 1) {
            // l + 3 is the partner of the second seat and still to play. If it might beat the
            // winner, the second seat may have added points on purpose, so nothing is concluded.
            if (!KannUeberstechen(wk, l + 1 + 2)) regel(1, false);
            Schritt(Schritt::Trumpf);
            if (!KannUeberstechen(wk, l + 2 + 2)) regel(2, true);
            Schritt(Schritt::Trumpf);
            regel(3, false);
            Schritt(Schritt::Trumpf);
        } else if (n == 2) {
            regel(2, false);
            Schritt(Schritt::Trumpf);
            regel(3, true);
            Schritt(Schritt::Trumpf);
        } else if (n == 3) {
            regel(3, false);
            Schritt(Schritt::Trumpf);
        }
    }
    // The last rule reads the trick in progress, so it needs at least one card on the table.
    if (S.KartenGespielt % 4 == 0) return;
    const int l = S.AktStich.Ausspieler;
    if (!IstSitz(l)) return;
    const TKarte& c0 = S.AktStich.Karten[l];
    if (!IstGueltigeKarte(c0) || c0.Farbe == t || c0.Wert == Hoechste[c0.Farbe]) return;
    if (!S.Blank[Sitz(l + 1)][t] || !S.Blank[Sitz(l + 3)][t] || !Gesehen[t][Bauer]) return;
    auto truempfe = [&](int sitz) {
        int n = 0;
        for (const TKarte& k : S.Hand[sitz]) n += !k.Gespielt && k.Farbe == t;
        return n;
    };
    // The same test as for completed tricks, but with voids from the sample's Blank table and
    // trumps counted in the sampled hands: in trick 5 leader and partner must hold four between
    // them.
    if (truempfe(PartnerSitz(l)) + truempfe(l) + S.StichNr == 9) hoechsteWeg(l);
}

// Works without Schritt and the marks: the cards of a trick are marked seen first, then the lead
// and the discard of the viewer's partner are read.
void TVerlauf::RegelnTutti() {
    bool ersterGefunden = false;
    int verworfen = 0;
    bool notiert[4] = {};
    for (q = 1; q < S.StichNr && q <= 9; ++q) {
        const TStich& st = S.Stiche[q];
        const int l = st.Ausspieler;
        if (!IstSitz(l) || !IstGueltigeKarte(st.Karten[l])) continue;
        for (const TKarte& k : st.Karten)
            if (IstGueltigeKarte(k)) Gesehen[k.Farbe][k.Wert] = true;
        const TKarte& c0 = st.Karten[l];
        // Only the first trick that the trump maker led and lost counts: he is credited with the
        // best unseen card of that suit among Bauer, nine and As.
        if (!ersterGefunden && l == S.TrumpfMacher && st.Gewinner != l) {
            ersterGefunden = true;
            for (const int w : {Bauer, Wert9, As})
                if (!Gesehen[c0.Farbe][w]) {
                    Zu[l][c0.Farbe][w] = 95;
                    break;
                }
        }
        if (q == 1 && c0.Wert == Wert9) Zu[l][c0.Farbe][Bauer] = 95;
        if (l == p) continue;
        const TKarte& kp = st.Karten[p];
        if (!IstGueltigeKarte(kp) || kp.Farbe == c0.Farbe) continue;
        // Throwing away a Bauer shows strength in the suit, so the partner gets the first of nine,
        // As and König that the viewer does not hold.
        if (kp.Wert == Bauer) {
            for (const int w : {Wert9, As, Koenig}) {
                const int h = Besitz0[kp.Farbe][w];
                if (IstSitz(h) && h != v) {
                    Zu[p][kp.Farbe][w] = 95;
                    break;
                }
            }
        } else if (verworfen < 2 && !notiert[kp.Farbe]) {
            notiert[kp.Farbe] = true;
            const byte w = verworfen == 0 ? 95 : 75;
            Weg[p][kp.Farbe][Bauer] = Weg[p][kp.Farbe][Wert9] = w;
            ++verworfen;
        }
    }
}

// The nine tricks form three groups of three, each with its own mode from m. First the leader of
// the group in progress is credited with a top trump, then the completed tricks up to the seventh
// are read for signals and equivalent cards.
void TVerlauf::RegelnDreiMalDrei() {
    const byte* m = Z.DreiMalDreiWahl[Paritaet(R.Runde)];
    auto farbe = [](int modus) { return modus >= 0 && modus <= Schaufel; };
    const int fertig = S.StichNr - 1;
    // A group counts as begun only when a card of its first trick has been played, so that its
    // leader is known; otherwise gruppe stays -1.
    int gruppe = -1;
    if (fertig < 3 && S.KartenGespielt >= 1)
        gruppe = 0;
    else if (fertig >= 3 && fertig < 6 && S.KartenGespielt > 12)
        gruppe = 1;
    else if (fertig >= 6 && S.KartenGespielt > 24)
        gruppe = 2;
    if (gruppe >= 0 && farbe(m[gruppe])) {
        const int erster = 3 * gruppe + 1;
        const int leiter = erster < S.StichNr ? S.Stiche[erster].Ausspieler : S.AktStich.Ausspieler;
        if (IstSitz(leiter) && leiter != v)
            for (const int w : TrumpfWertFolge) {
                const int index = KartenIndex(m[gruppe], w);
                const int h = S.Besitzer[index];
                // Skips what the viewer holds and what has been played. If the viewer has the
                // Bauer, the leader is credited with the nine.
                if (h == v || (IstSitz(h) && S.Hand[h][S.Platz[index]].Gespielt)) continue;
                Zu[leiter][m[gruppe]][w] = 100;
                break;
            }
    }
    const int bis = S.StichNr - 1 < 7 ? S.StichNr - 1 : 7;
    for (q = 1; q <= bis; ++q) {
        const TStich& st = S.Stiche[q];
        const int l = st.Ausspieler;
        if (!IstSitz(l) || !IstGueltigeKarte(st.Karten[l])) continue;
        const int g = (q - 1) / 3;
        const int modus = m[g];
        trumpf_ = farbe(modus) ? modus : -1;
        // Whether a discarded 6 or As is read as strength in this group. With the modes suit,
        // obenabe, undenufe both count in tricks 1 to 3, and only the 6 from trick 4 on.
        bool sechsSignal = false, asSignal = false;
        if (g == 0) {
            sechsSignal = farbe(m[0]) || m[0] == obenabe;
            asSignal = m[0] == undenufe || farbe(m[0]);
        } else if (g == 1) {
            sechsSignal = (farbe(m[0]) && m[1] == obenabe) || (farbe(m[1]) && m[0] == obenabe);
            asSignal = (farbe(m[0]) && m[1] == undenufe) || (farbe(m[1]) && m[0] == undenufe);
        } else {
            asSignal = m[2] == obenabe;
            sechsSignal = !asSignal && m[2] == undenufe;
        }
        const TKarte& c0 = st.Karten[l];
        if (l != p) {
            const TKarte& kp = st.Karten[p];
            if (IstGueltigeKarte(kp) && kp.Farbe != c0.Farbe && kp.Farbe != trumpf_) {
                if (kp.Wert == As && asSignal) Zu[p][kp.Farbe][Koenig] = 95;
                if (kp.Wert == Wert6 && sechsSignal) Zu[p][kp.Farbe][Wert7] = 95;
                // On a trick the viewer wins, the partner would have shown the best card itself; a
                // 7 therefore denies the 6 and a König the As.
                if (st.Gewinner == v) {
                    if (kp.Wert == Wert7 && sechsSignal) Weg[p][kp.Farbe][Wert6] = 95;
                    if (kp.Wert == Koenig && asSignal) Weg[p][kp.Farbe][As] = 95;
                }
            }
        }
        bool farbeVorher = false;
        for (int i = 0; i <= g; ++i) farbeVorher = farbeVorher || farbe(m[i]);
        // While no group so far had a trump suit, nine and Bauer may be held back for one, so the
        // walks stop at them.
        const bool neunBauer = !farbeVorher;
        akt = l;
        int i = 0;
        while (i < 4 && akt != st.Gewinner) {
            Schritt(Schritt::DreiMalDrei);
            ++i;
        }
        // No seat matched the recorded winner: all four cards are already stepped and there is
        // nothing to judge.
        if (i >= 4) continue;
        const int gewinner = akt;
        // Has to be asked before the winner's card is stepped, while it still counts as unseen.
        const bool hoechste = IstHoechsteKarte(st.Karten[gewinner], modus);
        Schritt(Schritt::DreiMalDrei);
        for (++i; i < 4; ++i) {
            const int s = akt;
            const TKarte& k = st.Karten[s];
            if (hoechste && s != v && !(k.Wert == As && asSignal)) {
                if (TeamVonSpieler(s) == TeamVonSpieler(gewinner))
                    Hoehere(s, k, neunBauer);
                else
                    Billigere(s, k, neunBauer);
            }
            Schritt(Schritt::DreiMalDrei);
        }
    }
    trumpf_ = -1;
}

// Reads a round that keeps one direction up to trick `wechsel` and then turns. Besides the
// patterns of Muster it follows what each seat discards, narrowing down the suit in which it is
// strong.
void TVerlauf::RegelnRiesenslalom() {
    const int par = Paritaet(R.Runde);
    const int modus = Z.RiesenslalomModus[par];
    const int wechsel = Z.RiesenslalomWechselStich[par];
    const bool hochGewaehlt = modus == obenabe;
    for (int s = 0; s <= 4; ++s) {
        rsSlot1[s] = rsSlot2[s] = KeineFarbeV;
        for (bool& b : rsFlag[s]) b = false;
    }
    rsNotiert = false;
    for (q = 1; q < S.StichNr && q <= 9; ++q) {
        const TStich& st = S.Stiche[q];
        const int l = st.Ausspieler;
        if (!IstSitz(l) || !IstGueltigeKarte(st.Karten[l])) continue;
        // With obenabe chosen and a change at 4, tricks 1 to 4 run from the top and 5 to 9 from
        // the bottom.
        hoch_ = (q <= wechsel) == hochGewaehlt;
        // Discards are read against the direction after the change: obenabe first means the low
        // cards matter later.
        Verwerfen(modus != obenabe ? SignalOben : SignalUnten);
        const TKarte& c0 = st.Karten[l];
        const int f0 = c0.Farbe;
        if (q == 1) {
            const int pp = PartnerSitz(l);
            const TKarte& kp = st.Karten[pp];
            if (SR.RiesenStich1) {
                if (!hoch_ && c0.Wert == Wert6 && kp.Farbe == f0 && kp.Wert != As) Weg[pp][f0][As] = 100;
                if (hoch_ && c0.Wert == As && kp.Farbe == f0 && kp.Wert != Wert6) Weg[pp][f0][Wert6] = 100;
            }
            if (!hoch_ && c0.Wert == Wert7) Zu[l][f0][Wert6] = 100;
            if (hoch_ && c0.Wert == Koenig) Zu[l][f0][As] = 100;
        }
        // The ranks whose discard shows strength: both ends before the change, in the trick of the
        // change the best card of the coming direction, afterwards that of the current one.
        int signal[2], nSignal = 0;
        if (q < wechsel) {
            signal[nSignal++] = Wert6;
            signal[nSignal++] = As;
        } else if (q == wechsel) {
            signal[nSignal++] = hoch_ ? Wert6 : As;
        } else {
            signal[nSignal++] = hoch_ ? As : Wert6;
        }
        for (int i = 1; i <= 3; ++i) {
            const int x = Sitz(l + i);
            // The first pass reads the viewer's partner alone, the second the opponents too. A
            // seat with both slots filled has told all it can.
            if (!(x == p || pass == 2) || x == v || rsSlot2[x] != KeineFarbeV) continue;
            const TKarte& k = st.Karten[x];
            if (!IstGueltigeKarte(k)) continue;
            const int g = k.Farbe;
            if (g == f0 || rsFlag[x][g]) continue;
            bool istSignal = false;
            for (int j = 0; j < nSignal; ++j) istSignal = istSignal || k.Wert == signal[j];
            auto setzen = [&](byte(*tab)[4][9], int farbe, byte w) {
                for (int j = 0; j < nSignal; ++j) tab[x][farbe][signal[j]] = w;
            };
            // A first plain discard denies the signal ranks in its suit. A signal card flags the
            // suit instead and uses no slot.
            if (rsSlot1[x] == KeineFarbeV) {
                if (istSignal)
                    rsFlag[x][g] = true;
                else
                    setzen(Weg, g, 100);
            } else {
                const int e = rsSlot1[x];
                if (!rsFlag[x][e]) setzen(Weg, e, 100);
                if (istSignal) {
                    rsFlag[x][g] = true;
                } else {
                    // After two plain discards strength is assumed in a remaining suit: with suit
                    // 0 led and 1 and 2 discarded, suit 3 gets the signal ranks at 90 percent. If
                    // several remain, the highest index is taken.
                    setzen(Weg, g, 75);
                    for (int y = 3; y >= 0; --y)
                        if (y != f0 && y != e && y != g) {
                            setzen(Zu, y, 90);
                            break;
                        }
                }
            }
            if (!rsFlag[x][g]) (rsSlot1[x] == KeineFarbeV ? rsSlot1[x] : rsSlot2[x]) = g;
        }
        Muster(Schritt::Slalom, false, modus, true);
    }
}

// Picks at random a seat that can take the card: not the viewer, not blank in the suit and with no
// weight against the card. Returns 0 when there is none, and then draws no random number.
int TVerlauf::ZielSitz(int f, int w) {
    int kandidaten[4], n = 0;
    for (int t = 1; t <= 4; ++t)
        if (t != v && !S.Blank[t][f] && Weg[t][f][w] == 0) kandidaten[n++] = t;
    return n == 0 ? 0 : kandidaten[Random(n)];
}

// No weight set in a seat's plane.
bool Leer(const byte (&ebene)[4][9]) {
    static_assert(sizeof ebene == 36);
    std::uint64_t teil[4];
    std::uint32_t rest;
    std::memcpy(teil, ebene, sizeof teil);
    std::memcpy(&rest, &ebene[0][0] + sizeof teil, sizeof rest);
    return (teil[0] | teil[1] | teil[2] | teil[3] | rest) == 0;
}

void TVerlauf::KartenJeHalter(int (&anzahl)[5]) const {
    // Four counts side by side in one word, without a branch per card.
    std::uint64_t zahl = 0;
    // Seat h counts in the 12 bits from 12 * h, seat 2 in bits 24 to 35; 36 cards cannot overflow
    // into the next count. A card without a holder adds 0 and reads Hand[1][1] merely to keep the
    // access valid.
    for (int index = 0; index < 36; ++index) {
        const int h = S.Besitzer[index];
        const bool sitz = IstSitz(h);
        const TKarte& k = S.Hand[sitz ? h : 1][sitz ? S.Platz[index] : 1];
        zahl += std::uint64_t{sitz && k.Gespielt == 0} << (12 * (sitz ? h : 0));
    }
    for (int h = 0; h <= 4; ++h) anzahl[h] = h == 0 ? 0 : static_cast<int>(zahl >> (12 * h) & 0xFFF);
}

// Turns the weights into exchanges, the viewer's partner first, and returns how many succeeded.
// For each seat Weg is worked off before Zu.
int TVerlauf::Ziehen() {
    const int* folge[4];
    const bool undenufeFolge = satz_ == Satz::Riesenslalom ? Z.RiesenslalomModus[Paritaet(R.Runde)] == obenabe
                                                           : S.Trumpf == undenufe || S.Trumpf == undeslalom;
    for (int f = 0; f < 4; ++f)
        folge[f] = satz_ == Satz::Trumpf && f == S.Trumpf   ? TrumpfWertFolge
                   : satz_ != Satz::Trumpf && undenufeFolge ? UndenufeFolge
                                                            : ObenabeFolge;
    // Every card gets its draw in turn, but a draw against a weight of 0 can move nothing: those
    // draws are only counted and the generator jumps over them before the next draw that can act.
    int uebersprungen = 0;
    auto nachholen = [&] {
        ZufallVorruecken(uebersprungen);
        uebersprungen = 0;
    };
    int zuege = 0;
    // The unplayed cards each seat holds by the card tables, counted again after an exchange.
    int halter[5] = {}, gezaehltBei = -1;
    int s = p;
    for (int i = 0; i < 4; ++i, s = NaechsterSpieler(s)) {
        if (s == v) continue;
        // When the viewer's team made trump, each opponent is adjusted only half of the time.
        if (unserTrumpf_ && s != p && Random(2) != 0) continue;
        if (Leer(Weg[s]))
            uebersprungen += 36;
        else
            for (int f = 0; f < 4; ++f)
                for (int j = 0; j < 9; ++j) {
                    const int w = folge[f][j];
                    if (Weg[s][f][w] == 0) {
                        ++uebersprungen;
                        continue;
                    }
                    nachholen();
                    // x lies in 1..100, so a weight of 95 acts in 95 of 100 cases.
                    const int x = Random(100) + 1;
                    if (x > Weg[s][f][w]) continue;
                    const int index = KartenIndex(f, w);
                    // Looks at the live holder, because an earlier exchange may have moved the
                    // card; played cards stay where they are.
                    if (S.Besitzer[index] != s || S.Hand[s][S.Platz[index]].Gespielt) continue;
                    const int t = ZielSitz(f, w);
                    if (t > 0 && KarteTauschen(S, s, S.Platz[index], t)) ++zuege;
                }
        // The skipped draws must be caught up before any other draw, also the Random(2) of the
        // next seat; otherwise the random sequence would depend on the shortcut.
        nachholen();
        // Zu acts in the first attempt only; later attempts just take cards away.
        if (versuch != 1) continue;
        if (Leer(Zu[s])) {
            // One draw for each card a seat other than v and s holds, unplayed.
            if (zuege != gezaehltBei) {
                KartenJeHalter(halter);
                gezaehltBei = zuege;
            }
            // Must match the loop below, which spends one draw on each unplayed card of a seat
            // other than v and s and none on the rest.
            for (int h = 1; h <= 4; ++h) uebersprungen += h != v && h != s ? halter[h] : 0;
            nachholen();
            continue;
        }
        for (int f = 0; f < 4; ++f)
            for (int w = 0; w < 9; ++w) {
                const int index = KartenIndex(f, w);
                const int h = S.Besitzer[index];
                if (!IstSitz(h) || h == v || h == s || S.Hand[h][S.Platz[index]].Gespielt) continue;
                if (Zu[s][f][w] == 0) {
                    ++uebersprungen;
                    continue;
                }
                nachholen();
                const int x = Random(100) + 1;
                if (x <= Zu[s][f][w] && KarteTauschen(S, h, S.Platz[index], s)) ++zuege;
            }
        nachholen();
    }
    return zuege;
}

void TVerlauf::Ausfuehren() {
    // Keeps the index in 0..9 for any round number: round 12 reads entry 2, round -1 entry 9.
    const byte zeile = R.CoiffeurRundenTrumpf[((R.Runde % 10) + 10) % 10];
    satz_ = Art(S.Trumpf);
    // In a Coiffeur game the row must be of the same kind as the trump mode, or the ordinary rules
    // stay off. The four special rows of Coiff2 get their own sets below. Under Keiner the tables
    // stay empty, and Ziehen moves nothing but still uses up its draws.
    if (satz_ != Satz::Keiner && R.CoiffeurArt != Kein && Art(zeile) != satz_) satz_ = Satz::Keiner;
    if (satz_ == Satz::Keiner && R.CoiffeurArt == Coiff2) {
        if (zeile == TMisere) satz_ = Satz::Misere;
        if (zeile == Tutti) satz_ = Satz::Tutti;
        if (zeile == DreiMalDrei) satz_ = Satz::DreiMalDrei;
        if (zeile == Riesenslalom) satz_ = Satz::Riesenslalom;
    }

    // Cleared once per run, so the weights of earlier attempts keep acting and keep a seat from
    // getting back a card it was denied.
    std::memset(Weg, 0, sizeof Weg);
    std::memset(Zu, 0, sizeof Zu);
    std::memset(KannHaben, 1, sizeof KannHaben);
    std::memset(HatFarbe, 1, sizeof HatFarbe);
    KartenIndexAufbauen(S);
    if (S.StichNr >= 2)
        for (int x = 1; x <= 4; ++x)
            for (const TKarte& k : S.Hand[x])
                if (k.Gezeigt && IstGueltigeKarte(k))
                    for (int y = 1; y <= 4; ++y)
                        if (y != x) KannHaben[y][k.Farbe][k.Wert] = false;

    // After an exchange the walks can find other neighbours, so the replay is repeated on the new
    // hands.
    for (versuch = 1; versuch <= 3; ++versuch) {
        // Only the exchanges at the end of an attempt move cards: both passes read the same hands.
        for (int x = 1; x <= 4; ++x)
            for (int slot = 1; slot <= 9; ++slot) {
                const TKarte& k = S.Hand[x][slot];
                if (!IstGueltigeKarte(k)) continue;
                Besitz0[k.Farbe][k.Wert] = static_cast<byte>(x);
                Wert0[k.Farbe][k.Wert] = k.Punktwert;
            }
        for (pass = 1; pass <= 2; ++pass) {
            v = IstSitz(sitzArg_) ? sitzArg_ : S.AmZug;
            // Without a viewer there is no hand to protect, so the sample is left as it is.
            if (!IstSitz(v)) return;
            p = PartnerSitz(v);
            unserTrumpf_ = S.TrumpfMacher == v || S.TrumpfMacher == p;
            std::memset(Gesehen, 0, sizeof Gesehen);
            for (int s = 0; s <= 4; ++s) ErstV[s] = ZweitV[s] = KeineFarbeV;
            trumpf_ = satz_ == Satz::Trumpf ? S.Trumpf : -1;
            Markierungen();
            gezaehlt = trumpfGezaehlt = 0;
            switch (satz_) {
                case Satz::Obenabe:
                    RegelnObenabe(false);
                    break;
                case Satz::Misere:
                    RegelnObenabe(true);
                    break;
                case Satz::Undenufe:
                    RegelnUndenufe();
                    break;
                case Satz::Slalom:
                    RegelnSlalom();
                    break;
                case Satz::Trumpf:
                    RegelnTrumpf();
                    break;
                case Satz::Tutti:
                    RegelnTutti();
                    break;
                case Satz::DreiMalDrei:
                    RegelnDreiMalDrei();
                    break;
                case Satz::Riesenslalom:
                    RegelnRiesenslalom();
                    break;
                case Satz::Keiner:
                    break;
            }
        }
        // Suits the viewer's partner has signalled are taken out of the Weg draws for their top
        // and bottom ranks, for all seats but the viewer. This comes after both passes, since
        // either could set these weights again.
        if (satz_ == Satz::Riesenslalom)
            for (int f = 0; f < 4; ++f)
                if (rsFlag[p][f])
                    for (int s = 1; s <= 4; ++s)
                        if (s != v)
                            for (const int w : {Wert6, Wert7, Koenig, As}) Weg[s][f][w] = 0;
        if (Ziehen() == 0) break;
    }
}

}  // namespace

// Changes `probe` in place. `gewichte` is written only when the replay was started; on the early
// returns the caller's object keeps its content.
void VerlaufCheck(TSpielSituation& probe, int sitz, const TRegeln& regeln,
                  const TSchieberSpielerRegeln& spieler, const TCoiffeurZeilen& zeilen,
                  TVerlaufGewichte* gewichte) {
    if (probe.KartenGespielt < 1) return;
    if (regeln.Modus != AlveraSchieber && regeln.Modus != SidiBarrani) return;
    if (regeln.Modus == SidiBarrani && probe.SidiUnterModus != 0) return;
    // The replay allocates nothing and calls nothing that throws: it works on the sample itself,
    // with no copy kept for a way back.
    TVerlauf verlauf(probe, regeln, spieler, zeilen, sitz);
    verlauf.Ausfuehren();
    if (gewichte) *gewichte = verlauf.Gewichte();
}

}  // namespace duzo::schieber
