#include "duzo/players/sidispieler.h"

#include <algorithm>
#include <array>
#include <string>

#include "duzo/engine/geben.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/wissen.h"
#include "duzo/engine/zufall.h"
#include "duzo/players/ausspiel.h"

namespace duzo::players {

namespace {

constexpr int Under = 5;  // the Bauer's rank

// The index of a trump mode in the threshold tables (Slalom as obeslalom).
int Index(int trumpf) {
    if (trumpf == Slalom) return obeslalom;
    return std::clamp(trumpf, 0, 7);
}

bool HaeltUnder(const TSpielSituation& s, int sitz, int farbe) {
    for (int i = 1; i <= 9; ++i) {
        const TKarte& k = s.Hand[sitz][i];
        if (!k.Gespielt && k.Farbe == farbe && k.Wert == Under) return true;
    }
    return false;
}

// The sampled deals of a seat's view: its own cards stay, the others are redistributed.
class TStichproben {
  public:
    TStichproben(const TSpielSituation& s, int sitz, const TRegeln& r) : regeln_(r) {
        wissen_.WissenErstellen(s, sitz, 1, r, TWissenKontext{});
    }
    TSpielSituation Naechste() {
        TSpielSituation probe;
        wissen_.WissenNeuMischen(probe, 1, regeln_);
        return probe;
    }

  private:
    const TRegeln& regeln_;
    TComputerWissen wissen_;
};

// A bidding round's record set up for play under a trial contract.
void KontraktAufsetzen(TSpielSituation& w, int declarer, byte trumpf, bool misere) {
    w.Trumpf = trumpf;
    w.SidiUnterModus = misere ? 1 : 0;
    w.TrumpfMacher = declarer;
    w.AmZug = declarer;
    w.AktStich.Ausspieler = declarer;
    w.AktStich.Anzahl = 0;
    StaerkenUndPunkteSetzen(w, SidiBarrani);
    KartenZaehlen(w);
}

// The highest real bid of the round so far (Sitz -1: none).
TSidiGebot Hoechstes(const std::vector<TSidiGebotsEintrag>& gebote) {
    TSidiGebot h;
    for (const TSidiGebotsEintrag& e : gebote)
        if (IstSidiTrumpf(e.Gebot.Trumpf) && e.Gebot.Punkte > std::max(h.Punkte, 0)) {
            h = e.Gebot;
            h.Sitz = e.Sitz;
        }
    return h;
}

// The declarer team's points of a trial contract in each sampled deal.
std::vector<std::int32_t> Ausspielen(TStichproben& proben, int n, int declarer, byte trumpf, bool misere,
                                     const TRegeln& regeln) {
    std::vector<std::int32_t> punkte;
    punkte.reserve(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) {
        TSpielSituation w = proben.Naechste();
        KontraktAufsetzen(w, declarer, trumpf, misere);
        RundeAusspielen(w, regeln, [&](const TSpielSituation& x) { return SidiPolitikKarte(x, regeln); });
        punkte.push_back(w.Punkte[declarer]);
    }
    return punkte;
}

// The deals (per mille) in which the declarer's team makes `v`.
std::int32_t Gemacht(const std::vector<std::int32_t>& punkte, std::int32_t v) {
    if (punkte.empty()) return 0;
    const auto n = std::count_if(punkte.begin(), punkte.end(), [v](std::int32_t p) { return p >= v; });
    return static_cast<std::int32_t>(n * 1000 / static_cast<std::int64_t>(punkte.size()));
}

}  // namespace

int SidiPolitikKarte(const TSpielSituation& x, const TRegeln& r) {
    const TKartenListe legal = ErlaubteKartenStandard(x, r);
    if (legal.Anzahl <= 1) return legal.Anzahl == 1 ? legal.Karten[0] : 0;
    const bool misere = x.SidiUnterModus != 0;
    if (x.AktStich.Anzahl == 0) {
        if (!misere) {
            const TKartenListe m = MeisterKarten(x);
            if (m.Anzahl > 0) return ZufallsKarte(m);
        }
        return ZufallsKarte(KartenOhneStich(x, r));
    }
    if (misere) return ZufallsKarte(KartenOhneStich(x, r));
    int staerke = 0;
    const int halter = StichGewinner(x.AktStich, staerke);
    if (halter == PartnerSitz(x.AmZug)) return ZufallsKarte(KartenOhneStich(x, r));
    return ZufallsKarte(KartenMitStich(x, r));
}

TSidiKartenWahl SidiKarteWaehlen(const TSpielSituation& S, const TRegeln& regeln, const TSidiLage& lage,
                                 TSidiSiegChanceCache& cache) {
    TSidiKartenWahl wahl;
    const TKartenListe legal = ErlaubteKartenStandard(S, regeln);
    if (legal.Anzahl <= 0) return wahl;
    wahl.Karte = legal.Karten[0];
    const int m = S.AmZug;
    const TSidiGebot& k = lage.Kontrakt;
    const bool doppelnMoeglich = (S.KartenGespielt == 1 || S.KartenGespielt == 3) && !k.Gedoppelt &&
                                 IstSitz(k.Sitz) && SidiTeam(k.Sitz) != SidiTeam(m);
    if (legal.Anzahl == 1 && !doppelnMoeglich) return wahl;
    // A position asked twice gives the same answer, and the game's own sequence goes on untouched.
    const ZufallsStartwertMerken gesichert;
    ZufallsStartwertSetzen(lage.Sieg.Runde * 1000 + S.KartenGespielt * 37 + m);
    const int team = SidiTeam(m);
    const int n = std::max(1, lage.Stichproben);
    TStichproben proben(S, m, regeln);
    std::array<std::int64_t, 9> summe{};
    std::array<std::vector<std::int32_t>, 9> einfach, doppelt;
    for (int j = 0; j < n; ++j) {
        const TSpielSituation probe = proben.Naechste();
        for (int c = 0; c < legal.Anzahl; ++c) {
            TSpielSituation w = probe;
            if (!KarteSpielen(w, regeln, legal.Karten[c])) continue;
            RundeAusspielen(w, regeln, [&](const TSpielSituation& x) { return SidiPolitikKarte(x, regeln); });
            const auto ch = cache.Chancen(k, w.Punkte[1], w.Punkte[2], lage.Stand1, lage.Stand2, lage.Sieg);
            const std::int32_t e = team == 1 ? ch.Einfach.Team1 : ch.Einfach.Team2;
            const std::int32_t d = team == 1 ? ch.Doppelt.Team1 : ch.Doppelt.Team2;
            einfach[static_cast<std::size_t>(c)].push_back(e);
            doppelt[static_cast<std::size_t>(c)].push_back(d);
            // The chance first, the team's card points break ties.
            summe[static_cast<std::size_t>(c)] +=
                static_cast<std::int64_t>(k.Gedoppelt ? d : e) * 1000 + w.Punkte[m];
        }
    }
    int beste = 0;
    for (int c = 1; c < legal.Anzahl; ++c)
        if (summe[static_cast<std::size_t>(c)] > summe[static_cast<std::size_t>(beste)]) beste = c;
    wahl.Karte = legal.Karten[beste];
    if (!doppelnMoeglich) return wahl;

    // The trump Under against a high suit contract doubles at once.
    if (k.Punkte >= 130 && S.Trumpf <= Schaufel && !k.Misere && HaeltUnder(S, m, S.Trumpf)) {
        wahl.Doppeln = true;
        return wahl;
    }
    const auto& x1 = einfach[static_cast<std::size_t>(beste)];
    const auto& x2 = doppelt[static_cast<std::size_t>(beste)];
    std::int64_t s1 = 0, s2 = 0, besser = 0;
    for (std::size_t j = 0; j < x1.size(); ++j) {
        s1 += x1[j];
        s2 += x2[j];
        besser += x2[j] > x1[j] ? 1 : 0;
    }
    const std::int32_t p =
        x1.empty() ? 0 : static_cast<std::int32_t>(static_cast<double>(besser) / x1.size() * 1000.0 + 0.5);
    const std::int32_t wert = s2 > s1 ? p : 0;
    const std::int32_t schwelle = lage.Schwellen.Doppeln[0][Index(S.Trumpf)];
    wahl.Doppeln = wert >= schwelle;
    if (lage.Log) {
        const auto mittel = [&](std::int64_t s) {
            return std::to_string(x1.empty() ? 0
                                             : (s + static_cast<std::int64_t>(x1.size()) / 2) /
                                                   static_cast<std::int64_t>(x1.size()));
        };
        std::string t = "Runde " + std::to_string(lage.Sieg.Runde) + " " + std::to_string(m) + " " +
                        FarbName[std::min<int>(S.Trumpf, FarbenAnzahl - 1)] + (k.Misere ? " MIS" : " VRW") +
                        "\r\n";
        t += "Mittelwerte: x1=" + mittel(s1) + "  x2=" + mittel(s2) + "\r\n";
        if (s1 >= s2) t += "Doppeln ist im Schnitt schlechter => nicht doppeln\r\n";
        t += "Siegarrays vergleichen - Doppeln ist besser=" + std::to_string(p) + "\r\n";
        t += "!Einstellung! User will mindestens=" + std::to_string(schwelle) + "\r\n";
        t += std::to_string(m) + (wahl.Doppeln ? " doppelt." : " doppelt nicht.");
        lage.Log(t);
    }
    return wahl;
}

TSidiGebot SidiBieten(const TSpielSituation& S, const TRegeln& regeln, const TSidiLage& lage,
                      TSidiSiegChanceCache&) {
    const int b = S.AmZug;
    TSidiGebot gebot;
    gebot.Sitz = b;
    gebot.Trumpf = SidiSchieben;
    gebot.Punkte = 0;
    gebot.Misere = 0;
    const ZufallsStartwertMerken gesichert;
    ZufallsStartwertSetzen(lage.Sieg.Runde * 1000 + static_cast<std::int32_t>(lage.Gebote.size()) * 37 + b);
    const TSidiGebot h = Hoechstes(lage.Gebote);
    const std::int32_t noetig = !IstSitz(h.Sitz) ? 50 : h.Punkte < 150 ? h.Punkte + 10 : SidiMatch;
    const int n = std::max(8, lage.Stichproben / 2);
    TStichproben proben(S, b, regeln);

    // The own options: the level each makes in four of five deals.
    std::int32_t besterWert = 0, besteStufe = 0;
    byte besteFarbe = Herz;
    for (byte t = Herz; t <= undenufe; ++t) {
        const std::vector<std::int32_t> punkte = Ausspielen(proben, n, b, t, false, regeln);
        std::int32_t stufe = 0;
        for (std::int32_t v = 50; v <= 150; v += 10)
            if (Gemacht(punkte, v) >= 800) stufe = v;
        if (Gemacht(punkte, SidiMatch) >= 800) stufe = SidiMatch;
        const std::int32_t wert = stufe > 0 ? Gemacht(punkte, stufe) : 0;
        if (stufe > besteStufe || (stufe == besteStufe && wert > besterWert)) {
            besteStufe = stufe;
            besterWert = wert;
            besteFarbe = t;
        }
    }
    const bool partnerHat = IstSitz(h.Sitz) && h.Sitz == PartnerSitz(b);
    const bool gegnerHat = IstSitz(h.Sitz) && SidiTeam(h.Sitz) != SidiTeam(b);
    std::int32_t ueberbietWert = 0;
    bool ueberbieten = besteStufe >= noetig && (!partnerHat || besteStufe >= noetig + 20);
    if (ueberbieten && gegnerHat) {
        const std::vector<std::int32_t> punkte = Ausspielen(proben, n, b, besteFarbe, false, regeln);
        ueberbietWert = Gemacht(punkte, noetig);
        const std::int32_t schwelle =
            lage.Schwellen.Ueberbieten[h.Misere ? 1 : 0][Index(h.Trumpf)][0][besteFarbe];
        if (lage.Log)
            lage.Log("Runde " + std::to_string(lage.Sieg.Runde) + " " + std::to_string(b) + "\r\n" +
                     std::to_string(h.Sitz) + " bietet " + std::to_string(h.Punkte) + " " +
                     FarbName[Index(h.Trumpf)] + (h.Misere ? "M" : "") + "\r\n" + std::to_string(b) + " " +
                     FarbName[besteFarbe] + " " + std::to_string(noetig) +
                     " besser=" + std::to_string(ueberbietWert) + "\r\n!Einstellung! User will mindestens " +
                     std::to_string(schwelle) + "\r\n");
        ueberbieten = ueberbietWert >= schwelle;
    }

    // A double: the opponents' contract fails in every deal.
    bool doppeln = false;
    if (gegnerHat && h.Trumpf != Slalom) {
        const std::vector<std::int32_t> punkte =
            Ausspielen(proben, n, h.Sitz, h.Trumpf, h.Misere != 0, regeln);
        doppeln = Gemacht(punkte, h.Punkte) == 0;
    }
    if (doppeln && (!ueberbieten || ueberbietWert < 1000)) {
        gebot.Gedoppelt = 1;
        return gebot;
    }
    if (ueberbieten) {
        gebot.Trumpf = besteFarbe;
        gebot.Punkte = noetig;
    }
    return gebot;
}

}  // namespace duzo::players
