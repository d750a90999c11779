/*
 * Decides for a computer seat which mode to play or whether to push. Waehlen first looks for a
 * suit whose Stöck reach the target, then estimates the win chance of a push and tries the rated
 * modes in trial searches, lowest factor first, keeping the best by win chance, points and delta.
 * A first hand names that mode only if it passes the thresholds or is a sure win; otherwise it
 * pushes. Mode chances are per mille, the push's chance is per cent. TTrumpfWahlSchnappschuss
 * answers the settings, count and name queries from copies taken beforehand.
 */
#include "duzo/schieber/trumpfwahl.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <memory>
#include <vector>

#include "common/inidatei.h"
#include "duzo/engine/geben.h"
#include "duzo/engine/schieberresultate.h"
#include "duzo/engine/weis.h"
#include "duzo/engine/wissen.h"
#include "duzo/engine/zufall.h"
#include "duzo/schieber/halbauf.h"
#include "duzo/schieber/kartenwerte.h"
#include "duzo/schieber/ohnetrumpfsuche.h"
#include "duzo/schieber/trumpfspielsuche.h"

namespace duzo::schieber {

namespace {

constexpr int kModi = 8;
// A count of the push statistics above this is no count a player could have gathered; capped so
// the sum of the eight stays a draw range.
constexpr int kZaehlerMax = 100000000;

std::string Z(std::int64_t n) {
    return std::to_string(n);
}

// Partners sit two places apart: seat 1 gives 3, and seat 4 gives 2.
int Partner(int sitz) {
    return sitz > 2 ? sitz - 2 : sitz + 2;
}

// The seat chooses from its own hand: the cards it cannot see lie with the other seats in one fixed
// order (by card), so no search of the choice starts from the true deal.
void VerdeckteKartenOrdnen(TSpielSituation& s, int sitz) {
    // The 27 slots are gathered and refilled in the same seat and slot order, so the index i stays
    // within the vector. For seat 2, seat 1 receives the nine lowest cards by index, seat 3 the
    // next nine and seat 4 the rest. KartenZaehlen must come last because the hands have changed.
    std::vector<TKarte> verdeckt;
    for (int p = 1; p <= 4; ++p)
        if (p != sitz)
            for (int slot = 1; slot <= 9; ++slot) verdeckt.push_back(s.Hand[p][slot]);
    std::stable_sort(verdeckt.begin(), verdeckt.end(),
                     [](const TKarte& a, const TKarte& b) { return KartenIndex(a) < KartenIndex(b); });
    std::size_t i = 0;
    for (int p = 1; p <= 4; ++p)
        if (p != sitz)
            for (int slot = 1; slot <= 9; ++slot) s.Hand[p][slot] = verdeckt[i++];
    KartenZaehlen(s);
}

// What one trial mode left for the comparison.
struct TModusWerte {
    bool Bewertet = false;
    int Anzahl = 0;  // samples
    // These start values equal what SiegchanceAuswerten reports when it finds no usable sample;
    // slot 0 means no candidate.
    int Chance = -1, Punkte = -1, Delta = -100000, Slot = 0;
    bool Sicher = false;
    TErgebnisTabelle Sieg;  // the best candidate's row in the comparison order
};

}  // namespace

std::int32_t PunktdifferenzVorgabe(const TRegeln& regeln) {
    return CWertBerechnen(regeln.SchieberBewertung).value_or(-1000);
}

// Turns the courage setting into the range of sample positions, 1 to n, that Waehlen compares
// between two modes. A value of 5 keeps all of them, lower values cut positions off the end and
// higher ones off the start. With n = 100, mut 0 gives 1 to 70 and mut 10 gives 30 to 100, since 5
// * 99 * 0.06 = 29.7 is truncated to 29 before 1 is added.
void MutBereich(int mut, int n, int& erster, int& letzter) {
    mut = std::clamp(mut, 0, 10);
    erster = 1;
    letzter = n;
    if (mut < 5)
        letzter = HalbAuf((1.0 - (30.0 - 6.0 * mut) / 100.0) * n);
    else if (mut > 5)
        erster = static_cast<int>((mut - 5) * (n - 1) * 0.06) + 1;
}

// Averages each candidate's row over its usable samples and returns the highest mean win chance,
// with that candidate's slot, points and delta in the output parameters. After a push only row 1
// is read. If no row has a usable sample, the result is -1 with slot 0, points -1 and delta
// -100000.
int SiegchanceAuswerten(bool geschoben, const TErgebnisTabelle& sieg, const TErgebnisTabelle& delta,
                        const TErgebnisTabelle& punkte, int anzahl, int& besterSlot, int& besterPunkte,
                        int& besteDelta) {
    int beste = -1;
    besterSlot = 0;
    besterPunkte = -1;
    besteDelta = -100000;
    for (int c = 1; c <= (geschoben ? 1 : 9); ++c) {
        long long s = 0, p = 0, d = 0;
        int m = 0;
        for (int i = 1; i <= anzahl; ++i) {
            // A negative win entry marks a sample that does not count. It is left out of the
            // divisor m as well, so it does not pull the mean down.
            if (sieg(c, i) < 0) continue;
            s += sieg(c, i);
            p += punkte(c, i);
            d += delta(c, i);
            ++m;
        }
        if (m == 0) continue;
        const int ws = HalbAuf(static_cast<double>(s) / m), wp = HalbAuf(static_cast<double>(p) / m),
                  wd = HalbAuf(static_cast<double>(d) / m);
        bool nehmen = ws > beste;
        // Equal rounded chances are decided by points, then by delta: at 600 each, 80 points beat
        // 75 whatever the deltas are. On a complete tie the lower slot stays.
        if (ws == beste) nehmen = wp > besterPunkte || (wp == besterPunkte && wd > besteDelta);
        if (nehmen) {
            beste = ws;
            besterSlot = c;
            besterPunkte = wp;
            besteDelta = wd;
        }
    }
    return beste;
}

bool HatSlalomStartkarte(const TSpielSituation& s, int sitz, byte trumpf) {
    // Slalom from the top needs an ace to start with, the other direction a six; one such card in
    // any suit is enough.
    const int wert = trumpf == obeslalom ? As : Wert6;
    for (int f = 0; f < 4; ++f)
        if (s.Besitzer[KartenIndex(f, wert)] == sitz) return true;
    return false;
}

TTrumpfWahlEinstellungen TrumpfWahlEinstellungenLesen(TTrumpfWahlUmgebung& umgebung, const TRegeln& regeln,
                                                      const std::string& schluessel,
                                                      const std::string& vorgabeName, bool eigene) {
    TTrumpfWahlEinstellungen e;
    e.Punktdifferenz = PunktdifferenzVorgabe(regeln);
    // A team the thresholds do not apply to gets only the point difference derived from the rules;
    // the other fields keep the defaults of the struct and no setting is read.
    if (!eigene) return e;
    std::string k = schluessel;
    // The presence of VorhandPu_ alone decides which key is used for all five values, so a
    // player's own settings and those of the fallback name are never mixed.
    if (!umgebung.EinstellungLesen("AlveraSchieber", "VorhandPu_" + k) && !vorgabeName.empty()) {
        const auto unterstrich = k.find('_');
        // The fallback keeps the part of the key from its first underscore on: key "A_B" with
        // fallback name "C" becomes "C_B", and a key without an underscore becomes just "C".
        k = vorgabeName + (unterstrich == std::string::npos ? "" : k.substr(unterstrich));
    }
    auto zahl = [&](const std::string& name, int vorgabe, int lo, int hi) {
        // A missing or unreadable entry gives the default, and the clamp then bounds stored values
        // and defaults alike.
        const auto text = umgebung.EinstellungLesen("AlveraSchieber", name + k);
        return std::clamp(text ? common::TextZuIntDef(*text, vorgabe) : vorgabe, lo, hi);
    };
    e.Punktdifferenz = zahl("VorhandPu_", e.Punktdifferenz, -100000, 100000);
    e.Selbst = zahl("VorhandSelbst_", 75, -100000, 100000);
    e.SollSiegP = zahl("SollSiegP", 0, 0, 1) != 0;
    e.GeschobenMut = zahl("GeschobenMut", 3, 0, 10);
    e.VorhandMut = zahl("VorhandMut", 5, 0, 10);
    return e;
}

TTrumpfWahlSchnappschuss::TTrumpfWahlSchnappschuss(TTrumpfWahlUmgebung& quelle, const TRegeln& regeln,
                                                   const std::string& schluessel,
                                                   const std::string& vorgabeName) {
    // Both the player's key and the fallback key are copied, because which of them
    // TrumpfWahlEinstellungenLesen uses is decided only later. The fallback key is built by the
    // same underscore rule as there and must stay in step with it.
    std::vector<std::string> schluessel2{schluessel};
    const auto unterstrich = schluessel.find('_');
    if (!vorgabeName.empty())
        schluessel2.push_back(vorgabeName +
                              (unterstrich == std::string::npos ? "" : schluessel.substr(unterstrich)));
    for (const std::string& k : schluessel2)
        for (const char* name :
             {"VorhandPu_", "VorhandSelbst_", "CompiGegnerAuch", "SollSiegP", "GeschobenMut", "VorhandMut"}) {
            // A setting name that the choice starts to read must be added to this list as well.
            // Otherwise the snapshot reports it as not set and the default is used without any
            // notice.
            const std::string key = "AlveraSchieber." + std::string(name) + k;
            einstellungen_[key] = quelle.EinstellungLesen("AlveraSchieber", name + k);
        }
    // The section name must match the one GeschobenSiegchance builds, or its counts are not found
    // and each rated mode weighs 1.
    const std::string abschnitt = regeln.SchieberBewertungsText() + "_geschoben";
    for (int t = 0; t < kModi; ++t)
        zaehler_[abschnitt + "." + FarbName[t]] = quelle.GeschobenZaehler(abschnitt, FarbName[t]);
    for (int sitz = 1; sitz <= 4; ++sitz) namen_[sitz] = quelle.SitzName(sitz);
}

std::optional<std::string> TTrumpfWahlSchnappschuss::EinstellungLesen(const std::string& abschnitt,
                                                                      const std::string& schluessel) {
    const auto it = einstellungen_.find(abschnitt + "." + schluessel);
    // A key that was never copied and a key that was empty at the source both come back as
    // nullopt, so callers treat them alike.
    return it == einstellungen_.end() ? std::nullopt : it->second;
}

std::optional<int> TTrumpfWahlSchnappschuss::GeschobenZaehler(const std::string& abschnitt,
                                                              const std::string& modus) {
    const auto it = zaehler_.find(abschnitt + "." + modus);
    return it == zaehler_.end() ? std::nullopt : it->second;
}

std::int32_t LeistungSchreiben(TEinstellungsDienst& einstellungen, double anteil) {
    const auto gespeichert = einstellungen.EinstellungLesen("Schieber", "PCPower");
    const int alt = gespeichert ? common::TextZuIntDef(*gespeichert, -1) : -1;
    // The first measurement is stored as it is, later ones enter with a weight of one tenth: a
    // stored 80 and a new share of 0.5 give 72 + 5 = 77. A missing, unreadable or negative stored
    // value counts as no earlier measurement, and one above 100 is capped before smoothing.
    const int neu = alt < 0 ? HalbAuf(anteil * 100.0) : HalbAuf(0.9 * std::min(alt, 100) + anteil * 10.0);
    const std::int32_t leistung = std::clamp(neu, 0, 100);
    einstellungen.EinstellungSchreiben("Schieber", "PCPower", Z(leistung));
    return leistung;
}

std::int32_t TTrumpfWahlUmgebung::SuchAnteilMelden(double anteil) {
    return LeistungSchreiben(*this, anteil);
}

TTrumpfWahl::TTrumpfWahl(TSpielerDienste& dienste, TSuchUhr& uhr, const TRegeln& regeln,
                         TTrumpfWahlUmgebung& umgebung)
    : dienste_(dienste), uhr_(uhr), regeln_(regeln), umgebung_(umgebung) {
    Ziel.Zielpunkte = regeln.Zielpunkte;
}

// Estimates in per cent how likely the team of sitz is to win if the partner makes the mode. The
// shares of both teams are returned in per mille, with anteil2 placed before anteil1 in the
// parameter list. An invalid seat gives 0 for all three.
int TTrumpfWahl::GeschobenSiegchance(int runde, const ProSitz<std::int32_t>& matchStand,
                                     const TSpielSituation& situation, int& anteil2, int& anteil1, int sitz,
                                     bool sollSiegP) {
    anteil1 = anteil2 = 0;
    if (!IstSitz(sitz)) return 0;
    // The partner's mode is drawn from the counts of modes made after a push.
    const std::string abschnitt = regeln_.SchieberBewertungsText() + "_geschoben";
    int summen[kModi] = {}, s = 0;
    for (int t = 0; t < kModi; ++t) {
        // Running sums turn the counts into draw intervals. A mode that is not rated adds nothing
        // and so has an empty interval, while a rated mode without a count weighs 1 and can still
        // be drawn.
        if (regeln_.Bewertung(t) > 0)
            s += std::clamp(umgebung_.GeschobenZaehler(abschnitt, FarbName[t]).value_or(1), 0, kZaehlerMax);
        summen[t] = s;
    }
    TSpielSituation wertung{};
    wertung.TrumpfMacher = sitz == 1 ? 4 : sitz - 1;
    // Before the trump is made the record names none, and no Weis would be found at all: the Weis
    // are looked for under obenabe, where no suit ranks first.
    TSpielSituation weisKopie = situation;
    if (weisKopie.Trumpf > undeslalom) weisKopie.Trumpf = obenabe;
    // The seat knows its own hand only: its Weis counts in full, whatever the others hold.
    std::int32_t weis = 0;
    if (regeln_.WeisenErlaubt) WeisPunkteVonSpieler(weisKopie, regeln_, weis, sitz, false);
    const bool mitWeis = regeln_.WeisenErlaubt && weis > 0;
    // The drawn factor matters only through the Weis points. Without Weis all deals would be
    // alike, so one deal with 10000 runs replaces 1000 deals that look up results of 1000 runs
    // each.
    const int deals = mitWeis ? 1000 : 1, laeufe = mitWeis ? 1000 : 10000;
    // One simulation per factor: the deals differ only in the drawn mode.
    std::map<int, int> cache;
    long long summe1 = 0, summe2 = 0, anteil = 0;
    for (int j = 1; j <= deals; ++j) {
        wertung.Punkte = ProSitz<std::int32_t>{};
        int f = 1;
        // If no mode carries weight there is nothing to draw, and the deal is simulated with
        // factor 1 and without Weis points.
        if (mitWeis && s > 0) {
            const int r = static_cast<int>(Random(s));
            // Finds the first mode whose running sum exceeds the draw. With counts 3, 0 and 2 the
            // sums are 3, 3 and 5, so a draw of 3 passes the first two modes and lands on the
            // third.
            int t = 0;
            while (t < kModi - 1 && summen[t] <= r) ++t;
            f = regeln_.Bewertung(t);
            // Both seats of the team carry the same points, already multiplied by the drawn
            // factor.
            wertung.Punkte[sitz] = wertung.Punkte[Partner(sitz)] = weis * f;
        }
        auto it = cache.find(f);
        // The first deal with a given factor runs the simulation and later ones reuse its result.
        // The total over the deals thus weighs each factor by how often it was drawn.
        if (j == 1 || deals == 1 || it == cache.end()) {
            int s1 = 0, s2 = 0;
            dienste_.GeschobenMatchSimulieren(sitz, runde, laeufe, wertung, matchStand[1], matchStand[2],
                                              Ziel.Zielpunkte, sollSiegP, s1, s2);
            it = cache.insert_or_assign(f, std::clamp(s1, 0, laeufe)).first;
        }
        // Only the first count of the simulation is used; the rest of the runs go to the other
        // team, so the two always add up to laeufe.
        const int w1 = it->second, w2 = laeufe - w1;
        summe1 += w1;
        summe2 += w2;
        if (w1 + w2 > 0)
            anteil += static_cast<long long>(sitz % 2 ? w1 : w2) * 1000 / (w1 + w2);
        else
            anteil += 500;
    }
    const long long t = summe1 + summe2;
    if (t > 0) {
        // Odd seats belong to the first team, so their share goes to anteil1 and that of even
        // seats to anteil2. The other share is the remainder to 1000, which keeps rounding from
        // breaking the sum.
        const int eigen = HalbAuf(static_cast<double>(sitz % 2 ? summe1 : summe2) / t * 1000.0);
        (sitz % 2 ? anteil1 : anteil2) = eigen;
        (sitz % 2 ? anteil2 : anteil1) = 1000 - eigen;
    }
    // Per mille values summed over the deals become a mean in per cent: 600 deals at 620 and 400
    // at 500 sum to 572000, which gives 57.2 and thus 57.
    return HalbAuf(static_cast<double>(anteil) / 10.0 / deals);
}

// Fills ergebnis and returns true when a mode was chosen. False stands for a push as well as for a
// halted choice, so callers must look at Abgebrochen to tell them apart.
bool TTrumpfWahl::Waehlen(const TTrumpfWahlAuftrag& a, TTrumpfWahlErgebnis& ergebnis) {
    ergebnis = TTrumpfWahlErgebnis{};
    auto angehalten = [&] { return a.Halt && a.Halt->load(); };
    TSpielSituation kopie = a.Situation;
    kopie.Vorhand = a.Geschoben ? 0 : 1;
    const int V = NaechsterSpieler(kopie.Geber);
    const int P = Partner(V);
    // V is the first hand, the seat after the dealer, and D is the seat that decides now: V
    // itself, or its partner P after a push.
    const int D = a.Geschoben ? P : V;
    auto name = [&](int sitz) { return umgebung_.SitzName(sitz); };
    auto modusName = [](int t) { return std::string(FarbName[t]); };
    auto ende = [&] {
        Log("trumpffarbe=" + modusName(ergebnis.Trumpf));
        Log("*");
        return ergebnis.Trumpf != leer;
    };
    if (regeln_.CoiffeurArt == Coiff1) {
        CoiffeurWaehlen(a, ergebnis);
        return ende();
    }
    // The hidden cards may only be redistributed while none has been played; all later steps, the
    // searches included, work from this copy.
    if (IstSitz(D) && kopie.KartenGespielt == 0) VerdeckteKartenOrdnen(kopie, D);
    Log("Runde : " + Z(a.Runde));
    Log("Spielstand : " + name(1) + "+" + name(3) + " - " + name(2) + "+" + name(4) + "  " +
        Z(a.MatchStand[1]) + ":" + Z(a.MatchStand[2]));

    // A seat whose team reaches the target by announcing the Stöck makes that suit at once.
    if (IstSitz(D)) {
        Log("Stöck testen ");
        try {
            for (int f = 0; f < 4; ++f) {
                if (regeln_.Bewertung(f) <= 0) continue;
                TSpielSituation s = kopie;
                s.Trumpf = static_cast<byte>(f);
                HandKartenWerteSetzen(s, regeln_);
                // With a target of 1000 and factor 1, a score of 980 is enough because the Stöck
                // bring 20 points times the factor. The loop does not stop at a hit, so if several
                // suits qualify the last one stays.
                if (!s.StoeckGewertet && WerHatStoeck(s, regeln_) == D &&
                    a.MatchStand[D] + 20 * regeln_.Bewertung(f) >= Ziel.Zielpunkte) {
                    Log(name(D) + " kann die Stöck weisen. => Trumpf = " + modusName(f));
                    ergebnis.Trumpf = static_cast<byte>(f);
                }
            }
        } catch (const std::exception&) {
            regeln_.Umg().FehlerLoggen("wastrumpf.. Stöck");
            // After an error a suit found earlier in the loop is dropped too, and the choice goes
            // on with the normal search.
            ergebnis.Trumpf = leer;
        }
        if (ergebnis.Trumpf != leer) return ende();
    }

    const int E = PunktdifferenzVorgabe(regeln_);
    Log("E=" + Z(E));
    Log(std::string(40, '-'));
    if (IstSitz(a.Sitz)) Log(name(a.Sitz) + " überlegt.");
    Log(a.Geschoben ? "GESCHOBEN" : "VORHAND");

    // The thresholds apply to the own team's first hand, and to the opponents' when so set. They
    // are read before the push's chance, which their SollSiegP is for.
    bool eigene = V == 1 || V == 3;
    // Seats 1 and 3 form the own team. For the other team the thresholds apply only if
    // CompiGegnerAuch is stored under this key with a number other than 0.
    if (!eigene) {
        const auto auch = umgebung_.EinstellungLesen("AlveraSchieber", "CompiGegnerAuch" + a.Schluessel);
        eigene = auch && common::TextZuIntDef(*auch, 0) != 0;
    }
    const TTrumpfWahlEinstellungen e =
        TrumpfWahlEinstellungenLesen(umgebung_, regeln_, a.Schluessel, a.VorgabeName, eigene);

    int p1 = 0, p2 = 0;
    const int geschobenChance = GeschobenSiegchance(a.Runde, a.MatchStand, kopie, p2, p1, D, e.SollSiegP);
    ergebnis.GeschobenChance = geschobenChance;
    Log("W=" + Z(regeln_.WeisenErlaubt ? 1 : 0) + " St=" + Z(regeln_.StoeckErlaubt) + " Tr=" + name(D) +
        " m=" + Z(a.Geschoben) + " S=" + Z(kopie.Punkte[1]) + ":" + Z(kopie.Punkte[2]) + " - P=" + Z(p1) +
        ":" + Z(p2));
    Log("Sieg = " + Z(geschobenChance));

    const int mut = a.Geschoben ? e.GeschobenMut : e.VorhandMut;
    Log("N=" + a.Schluessel + " d=" + Z(e.Punktdifferenz) + " w=" + Z(e.Selbst) + " m=" + Z(mut));
    // A mode is worth naming if its win is certain, or if it is at least as promising as the push
    // and reaches both user thresholds. The per mille chance is cut to whole per cent: 549 becomes
    // 54, which passes against a push chance of 54 but fails against 55.
    auto bedingung = [&](int w, int u, int t, bool sicher) {
        return (w == 1000 && sicher) || (w / 10 >= geschobenChance && u >= e.Punktdifferenz && t >= e.Selbst);
    };

    int modiImSpiel = 0, hoechsterFaktor = 0;
    for (int t = 0; t < kModi; ++t) {
        if (t < 7 && regeln_.Bewertung(t) > 0) ++modiImSpiel;
        hoechsterFaktor = std::max(hoechsterFaktor, regeln_.Bewertung(t));
    }
    // The time is shared evenly: a MaxZeit of 3 with six counted modes gives 500 for each search.
    const int zeitProModus = modiImSpiel ? HalbAuf(a.MaxZeit * 1000.0 / modiImSpiel) : 1000;

    TComputerWissen wissen;
    auto bloecke = std::make_unique<TErgebnisBloecke>();
    auto modi = std::make_unique<TModusWerte[]>(kModi);
    TTrumpfspielSuche suche(dienste_, uhr_, regeln_, wissen);
    TOhneTrumpfSuche ohne(dienste_, uhr_, regeln_, wissen);
    suche.Ziel = ohne.Ziel = Ziel;
    int bester = -1;  // the best mode so far
    // These values lose against a usable trial, so the first mode normally counts as an
    // improvement on all three measures.
    int v = -1, t = -1, u = -100000, q = 0, besterFaktor = INT_MAX;
    bool besterSicher = false;
    bool sicherSet[kModi] = {};
    long long getan = 0, verlangt = 0;
    int slalomWert = -1;

    // One trial of a mode: the search from the round's first card in evaluation mode.
    auto suchen = [&](int modus, int zeit, int stichproben, const ProSitz<std::int32_t>& stand,
                      const char* fehler, TTrumpfspielAuftrag& auftrag,
                      TTrumpfspielErgebnis& r) -> Feld<TKandidatenWerte, 1, 9>* {
        TSpielSituation s = kopie;
        s.Trumpf = static_cast<byte>(modus);
        // After a push the partner is recorded as the maker; otherwise it is the seat whose turn
        // it is.
        s.TrumpfMacher = a.Geschoben ? P : s.AmZug;
        HandKartenWerteSetzen(s, regeln_);
        auftrag.Runde = a.Runde;
        auftrag.Punkteschwelle = e.Selbst;
        auftrag.Verschachtelt = true;
        auftrag.Situation = s;
        auftrag.MaxStichproben = std::clamp(stichproben, 1, 500);
        auftrag.Zeitbudget = zeit;
        auftrag.Sichtsitz = a.Geschoben ? P : 0;
        auftrag.Spielstand = stand;
        try {
            if (modus < 4) {
                suche.SchieberTrumpfKarteWaehlen(auftrag, *bloecke, r);
                return &suche.Werte;
            }
            ohne.KarteWaehlen(auftrag, *bloecke, r);
            return &ohne.Werte;
        } catch (const std::exception&) {
            regeln_.Umg().FehlerLoggen(std::string("wastrumpf_AlveraSchieber Aufruf New.. ") + fehler +
                                       modusName(modus));
        }
        return nullptr;
    };
    // The tie-break runs look at the cards alone: no match score, a short budget.
    auto nachrechnen = [&](int modus, const char* fehler, int sitz) {
        TTrumpfspielAuftrag auftrag;
        TTrumpfspielErgebnis r;
        suchen(modus, 1000, 10, ProSitz<std::int32_t>{}, fehler, auftrag, r);
        return r.PunkteProSitz[sitz];
    };

    // Going up by factor means that a mode is always compared with a best one of equal or lower
    // factor. Modes with a factor of 0 or less are never tried.
    for (int f = 1; f <= hoechsterFaktor; ++f) {
        for (int modus = 0; modus < kModi; ++modus) {
            if (regeln_.Bewertung(modus) != f) continue;
            // The halt flag is looked at between two modes. An abort returns leer like a push
            // does, and only Abgebrochen marks the difference.
            if (angehalten()) {
                Log("threadanhalten 4");
                ergebnis.Trumpf = leer;
                ergebnis.Abgebrochen = true;
                return ende();
            }
            TModusWerte& m = modi[modus];
            TTrumpfspielAuftrag auftrag;
            TTrumpfspielErgebnis r;
            Feld<TKandidatenWerte, 1, 9>* werte =
                suchen(modus, zeitProModus, a.Stichproben, a.MatchStand, "1 fa=", auftrag, r);
            // At least one sample column is kept, so a failed search still passes through the
            // evaluation and ends there as a chance of -1.
            const int n = std::max(1, r.StichprobenZahl);
            // Only searches that ran out of time or delivered all requested samples tell something
            // about the machine's speed. One that stopped early for another reason would lower the
            // share wrongly. For example, 40 of 50 and 50 of 50 give 90 of 100.
            if (r.Zeitueberschritten || r.StichprobenZahl >= auftrag.MaxStichproben) {
                getan += r.StichprobenZahl;
                verlangt += auftrag.MaxStichproben;
            }
            // Rows of slots that were no candidate take no part in the averages.
            for (int c = 1; c <= 9; ++c)
                if (!werte || (*werte)[c].Stichproben == 0)
                    for (int i = 1; i <= n; ++i) bloecke->Chance(c, i) = -1;
            if (a.Geschoben) {
                ErgebnisseMitteln(bloecke->Einzel, bloecke->Chance, bloecke->Punkte, n);
                ErgebnisseSortieren(true, bloecke->Einzel, bloecke->Chance, bloecke->Punkte, n);
            } else {
                ErgebnisseSortieren(false, bloecke->Einzel, bloecke->Chance, bloecke->Punkte, n);
            }
            int slot = 0, T = 0, U = 0;
            // The block Punkte is passed as the delta table and Einzel as the points table, so T
            // is the mean from Einzel and U the mean from Punkte.
            const int W = SiegchanceAuswerten(a.Geschoben, bloecke->Chance, bloecke->Punkte, bloecke->Einzel,
                                              n, slot, T, U);
            m.Bewertet = true;
            m.Anzahl = n;
            m.Slot = slot;
            m.Chance = W;
            m.Sicher = r.MatchSicher != 0;
            m.Sieg.Loeschen();
            // Only the chosen candidate's row is kept, stored as row 1, because the next trial
            // reuses the blocks.
            if (IstSlot(slot))
                for (int i = 1; i <= n; ++i) m.Sieg(1, i) = bloecke->Chance(slot, i);
            // Removes the factor so that points of cheap and expensive modes can be compared with
            // each other and with the Selbst threshold. This must follow the evaluation above,
            // which still reads the undivided values; U keeps its factor.
            for (int c = 1; c <= 9; ++c)
                for (int i = 1; i <= n; ++i) bloecke->Einzel(c, i) /= std::max(1, f);
            if (a.Geschoben) {
                T /= std::max(1, f);
            } else if (IstSlot(slot)) {
                // For the first hand T is not the mean but the entry at a position in the sorted
                // row that moves with the courage setting. With n = 100, mut 0 reads position 25,
                // mut 5 reads 37 and mut 10 reads 50.
                const int pos = std::clamp(static_cast<int>(n * (mut / 40.0 + 0.25)), 1, n);
                T = bloecke->Einzel(slot, pos);
            }
            m.Punkte = T;
            m.Delta = U;
            ergebnis.Modi.push_back({static_cast<byte>(modus), W, T, U, r.StichprobenZahl});
            Log("Teste mit " + modusName(modus) + "  Faktor: " + Z(f));
            Log("Siegchance      " + Z(W));
            Log("Punkte Trumpfer " + Z(T));
            Log("Delta           " + Z(U));

            bool besser = bester < 0;
            if (!besser) {
                int e1 = 0, l1 = 0, e2 = 0, l2 = 0;
                MutBereich(mut, m.Anzahl, e1, l1);
                MutBereich(mut, modi[bester].Anzahl, e2, l2);
                long long hoeher = 0, tiefer = 0;
                // Each usable sample of this mode is compared with each one of the best mode so
                // far. Rows 1000, 400 against 600, 300 give three higher pairs and one lower, so
                // the new mode leads.
                for (int i = e1; i <= l1; ++i) {
                    const int x = m.Sieg(1, i);
                    if (x < 0) continue;
                    for (int j = e2; j <= l2; ++j) {
                        const int y = modi[bester].Sieg(1, j);
                        if (y < 0) continue;
                        hoeher += x > y;
                        tiefer += x < y;
                    }
                }
                // If no pair differs the new mode is not ruled out; the three measures below then
                // decide.
                besser = hoeher > tiefer || (hoeher == 0 && tiefer == 0);
                Log(modusName(modus) + ":" + modusName(bester) + "  " + Z(hoeher) + ":" + Z(tiefer));
            }
            bool nehmen = false;
            int qNeu = 0;
            if (besser) {
                // Counts how many of chance, points and delta improve strictly. Two are needed to
                // replace the best mode: 620 against 600 and delta 40 against 30 suffice even if
                // the points drop from 75 to 70.
                qNeu = (W > v) + (T > t) + (U > u);
                Log("Siegchance = " + Z(W) + " - bisher: " + Z(v));
                Log(name(D) + " macht " + Z(T) + " - bisher: " + Z(t));
                Log("Delta " + Z(U) + " - bisher: " + Z(u));
                bool abgelehnt = false;
                // A mode that fails the thresholds must not displace one that meets them, or the
                // first hand would end up pushing although it held an acceptable mode. Chances of
                // exactly 0 and 1000 are exempt from this veto.
                if (!a.Geschoben && bester >= 0 && bedingung(v, u, t, besterSicher) &&
                    !bedingung(W, U, T, m.Sicher) && W != 0 && W != 1000) {
                    Log("Eigentlich könnte ich " + modusName(modus) + " riskieren.");
                    Log(modusName(modus) + " erfüllt aber im Gegensatz zu " + modusName(bester) +
                        " die durch den User gewählten Vorhand-Einstellungen nicht.");
                    Log("Ich entscheide mich deshalb gegen " + modusName(modus) + ".");
                    abgelehnt = true;
                }
                nehmen = !abgelehnt && (qNeu >= 2 || bester < 0);
                // The reverse case: a mode that meets the thresholds replaces one that does not,
                // even if fewer than two measures improved. It still has to have passed the sample
                // comparison.
                if (!a.Geschoben && !nehmen && !abgelehnt && bester >= 0 && v != 1000 &&
                    !bedingung(v, u, t, besterSicher) && bedingung(W, U, T, m.Sicher)) {
                    Log("Der bisherige Trumpf " + modusName(bester) +
                        " erfüllt die durch den User gewählten Vorhand-Bedingungen nicht.");
                    Log(modusName(modus) +
                        " erfüllt diese Bedingungen => Ich entscheide mich deshalb doch eher für " +
                        modusName(modus) + ".");
                    nehmen = true;
                }
            }
            // A certain win overrides the decision made so far, even if the sample comparison was
            // lost. sicherSet collects the sure modes for the closer look after the loop.
            if (W == 1000 && m.Sicher) {
                Log("Der Sieg scheint uns mit " + modusName(modus) + " sicher zu sein.");
                if (bester >= 0 && v == 1000) {
                    Log("Mit " + modusName(bester) + " scheint auch alles OK zu sein.");
                    if (besterSicher) sicherSet[bester] = true;
                    if (f < besterFaktor) {
                        std::fill(std::begin(sicherSet), std::end(sicherSet), false);
                        sicherSet[modus] = true;
                        Log(modusName(modus) + " wird tiefer bewertet als " + modusName(bester) +
                            " => Risiko geringer => " + modusName(modus));
                        nehmen = true;
                    } else if (f == besterFaktor) {
                        // Among sure wins of equal factor only more points justify a change, but
                        // the mode is noted as sure either way.
                        sicherSet[modus] = true;
                        nehmen = T > t;
                        Log(modusName(modus) +
                            (nehmen ? " ist auch sicher... und wir machen mehr Punkte damit => nehmen"
                                    : " ist auch sicher... aber wir machen weniger Punkte damit => "
                                      "nicht nehmen"));
                    } else {
                        // A dearer mode gains nothing once the best one already stands at 1000, so
                        // the cheaper one is kept.
                        nehmen = false;
                    }
                } else {
                    Log("nehmen");
                    sicherSet[modus] = true;
                    nehmen = true;
                }
            }
            Log(nehmen ? "BEST (" + Z(qNeu) + ")" : std::string("NICHT NEHMEN"));
            Log("");
            if (nehmen) {
                bester = modus;
                besterSicher = m.Sicher;
                q = qNeu;
                v = W;
                u = U;
                t = T;
                besterFaktor = f;
            }
            // The first hand remembers which slalom direction suits it if the partner makes slalom.
            if (!a.Geschoben && (modus == obeslalom || modus == undeslalom)) {
                // The bonus of 10000 exceeds any chance, which ends at 1000, so holding a start
                // card counts first: 400 with an ace gives 10400 and beats 900 without a six.
                const int wert = W + (HatSlalomStartkarte(kopie, V, static_cast<byte>(modus)) ? 10000 : 0);
                if (nehmen || wert > slalomWert) {
                    slalomWert = wert;
                    ergebnis.SlalomRichtung = modus;
                }
            }
        }
    }

    if (verlangt > 0) {
        // The strength dialog shows how much of the requested search the machine manages, smoothed
        // over the choices.
        ergebnis.Leistung = umgebung_.SuchAnteilMelden(static_cast<double>(getan) / verlangt);
    }
    if (!a.Geschoben) {
        // A direction can also be set because its mode became the best, regardless of the start
        // card. If the hand holds a start card for the opposite direction only, the preference is
        // turned round here.
        if (ergebnis.SlalomRichtung == obeslalom && !HatSlalomStartkarte(kopie, V, obeslalom) &&
            HatSlalomStartkarte(kopie, V, undeslalom)) {
            ergebnis.SlalomRichtung = undeslalom;
            Log("Eigentlich besser Obeslalom, jedoch kein As, aber eine 6 => falls ich schiebe und Partner "
                "Slalom "
                "macht, dann fang ich unten an.");
        } else if (ergebnis.SlalomRichtung == undeslalom && !HatSlalomStartkarte(kopie, V, undeslalom) &&
                   HatSlalomStartkarte(kopie, V, obeslalom)) {
            ergebnis.SlalomRichtung = obeslalom;
            Log("Eigentlich besser Obeslalom, jedoch keine 6, aber ein As => falls ich schiebe und Partner "
                "Slalom "
                "macht, dann fang ich oben an.");
        }
        if (regeln_.Bewertung(obeslalom) > 0 || regeln_.Bewertung(undeslalom) > 0)
            Log(ergebnis.SlalomRichtung == undeslalom ? "Bei Slalom würde ich unten anfangen."
                                                      : "Bei Slalom würde ich oben anfangen.");
    }

    int sichere = 0;
    for (bool b : sicherSet) sichere += b;
    // With several sure modes and a points value of 0 for the best one, the trials give no way to
    // rank them, so the cards are evaluated again without the match score.
    if (bester >= 0 && v == 1000 && besterSicher && t == 0 && sichere > 1) {
        Log("Es gibt wahrscheinlich mehrere \"Sieg-Trümpfe\".");
        if (regeln_.WeisenErlaubt) {
            // Every sure mode wins; the one whose cards bring the most points is taken.
            Log("Untersuche deshalb Kartenqualität genauer.");
            int wahl = -1, hoechste = INT_MIN;
            for (int modus = 0; modus < kModi; ++modus) {
                if (!sicherSet[modus]) continue;
                const int punkte = nachrechnen(modus, "2  fa=", D);
                Log(modusName(modus) + " = " + Z(punkte));
                if (punkte > hoechste) {
                    hoechste = punkte;
                    wahl = modus;
                }
            }
            if (wahl >= 0) {
                bester = wahl;
                // Only the mode and its factor change. The stored chance of 1000 and the sure flag
                // stay valid for the new choice, so it still passes the final condition.
                besterFaktor = regeln_.Bewertung(wahl);
                Log("Wir wählen " + modusName(wahl) + ".");
            } else {
                Log("Trumpf leer");
            }
        }
    }

    const bool zielrunden = Ziel.ZielrundenAktiv;
    // v is per mille, so this covers a best chance below one per cent.
    if (a.Geschoben && v < 10 && !zielrunden) {
        // Nothing promises a win: the mode with the most samples of a sure win, then the most hope.
        int besterModus = -1, meiste = -1;
        long long summe = -1;
        for (int modus = 0; modus < kModi; ++modus) {
            const TModusWerte& m = modi[modus];
            if (!m.Bewertet) continue;
            int tausend = 0;
            long long positiv = 0;
            for (int i = 1; i <= m.Anzahl; ++i) {
                tausend += m.Sieg(1, i) == 1000;
                positiv += std::max(0, m.Sieg(1, i));
            }
            // The number of samples at 1000 ranks first and the sum of positive chances breaks
            // ties, so three certain samples beat two whatever the sums are.
            if (tausend > meiste || (tausend == meiste && positiv > summe)) {
                besterModus = modus;
                meiste = tausend;
                summe = positiv;
            }
        }
        if (besterModus >= 0) bester = besterModus;
        if (summe < 1) {
            // Not one sample gives any hope: the most expensive mode with the most points.
            int hoechste = INT_MIN;
            for (int modus = 0; modus < kModi; ++modus) {
                if (regeln_.Bewertung(modus) != hoechsterFaktor || hoechsterFaktor <= 0) continue;
                // The points are read for seat V, the first hand, not for the partner who is
                // choosing.
                const int punkte = nachrechnen(modus, "3 fa=", V);
                if (punkte > hoechste) {
                    hoechste = punkte;
                    bester = modus;
                }
            }
        }
    }
    // A first hand with less than one per cent pushes rather than spend a cheap mode. The mode is
    // kept if it already has the highest factor or had improved on all three measures when it was
    // taken.
    if (!a.Geschoben && v < 10 && !zielrunden && q < 3 && bester >= 0 && besterFaktor != hoechsterFaktor) {
        Log(name(D) + " " + modusName(bester) + "?");
        Log("Siegchance damit : " + Z(v) + ", also < 1% => Schieben");
        bester = -1;
    }

    if (a.Geschoben) {
        // The partner must name a mode.
        if (bester < 0)
            for (int modus = 0; modus < kModi && bester < 0; ++modus)
                if (regeln_.Bewertung(modus) > 0) bester = modus;
        // Herz is used only if no mode is rated at all.
        ergebnis.Trumpf = static_cast<byte>(bester >= 0 ? bester : Herz);
        Log(name(D) + " macht " + modusName(ergebnis.Trumpf) + " Trumpf.");
        return ende();
    }
    if (bester >= 0) {
        Log("Ich könnte " + modusName(bester) + " machen.");
        Log("Ich muss nicht trumpfen, kann auch schieben.");
        Log("Beste Siegchance wenn ich trumpfe : " + Z(v));
        Log("Erforderlich                      : " + Z(geschobenChance));
        Log("Delta                             : " + Z(u));
        Log("Eingestellt durch User            : " + Z(e.Punktdifferenz));
        Log("Punktzahl von Trumpfer            : " + Z(t));
        Log("Eingestellt durch User            : " + Z(e.Selbst));
    }
    // The chosen mode must pass the thresholds once more at the end, since the loop may keep one
    // that fails them when none was better. A chance of 549 against a push chance of 55 leads to a
    // push, unless the win is certain.
    if (bester >= 0 && bedingung(v, u, t, besterSicher)) {
        ergebnis.Trumpf = static_cast<byte>(bester);
        Log(name(D) + " macht " + modusName(bester) + " Trumpf.");
    } else {
        ergebnis.Trumpf = leer;
        Log("Ich schiebe.");
    }
    return ende();
}

}  // namespace duzo::schieber
