#pragma once
// The Sidi Barrani player as it was before the Schieber card search took over its cards and bids
// (its own play-outs with a "duck where you can" policy): the strength bench's opponent, kept
// unchanged as the reference the new player is measured against.

#include "duzo/players/sidispieler.h"

#include <algorithm>
#include <array>
#include <string>

#include "duzo/engine/geben.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/wissen.h"
#include "duzo/engine/zufall.h"
#include "duzo/players/ausspiel.h"
#include "duzo/players/sidiwissen.h"

namespace duzo::players::alt {

inline int SidiPolitikKarte(const TSpielSituation& x, const TRegeln& r);

inline namespace frueher {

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

// The sampled deals of a seat's view: its own cards stay, the others are redistributed and bent
// to what the auction told (read for the trump `trumpf`, or the record's when none is given).
class TStichproben {
  public:
    TStichproben(const TSpielSituation& s, int sitz, const TRegeln& r, const TSidiWissen& wissen)
        : regeln_(r), sitz_(sitz), auktion_(wissen) {
        wissen_.WissenErstellen(s, sitz, 1, r, TWissenKontext{});
    }
    TSpielSituation Naechste(int trumpf = -1) {
        TSpielSituation probe;
        wissen_.WissenNeuMischen(probe, 1, regeln_);
        const byte alt = probe.Trumpf;
        if (trumpf >= 0) probe.Trumpf = static_cast<byte>(trumpf);
        SidiBietCheck(probe, sitz_, auktion_);
        probe.Trumpf = alt;
        KartenZaehlen(probe);
        return probe;
    }

  private:
    const TRegeln& regeln_;
    int sitz_;
    const TSidiWissen& auktion_;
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

// A trial contract played out in sampled deals: the declarer team's round points per deal and, on
// demand, the bidder team's chances per deal under the contract undoubled and doubled.
struct TAusspiel {
    TSidiGebot Kontrakt;
    std::vector<std::int32_t> Punkte, Runde1, Runde2, Einfach, Doppelt;
    std::size_t Anzahl() const { return Punkte.size(); }
};

TAusspiel Ausspielen(TStichproben& proben, int n, const TSidiGebot& kontrakt, byte spielTrumpf,
                     const TRegeln& regeln) {
    TAusspiel a;
    a.Kontrakt = kontrakt;
    for (int j = 0; j < n; ++j) {
        TSpielSituation w = proben.Naechste(spielTrumpf);
        KontraktAufsetzen(w, kontrakt.Sitz, spielTrumpf, kontrakt.Misere != 0);
        RundeAusspielen(w, regeln, [&](const TSpielSituation& x) { return SidiPolitikKarte(x, regeln); });
        a.Punkte.push_back(w.Punkte[kontrakt.Sitz]);
        a.Runde1.push_back(w.Punkte[1]);
        a.Runde2.push_back(w.Punkte[2]);
    }
    return a;
}

void ChancenRechnen(TAusspiel& a, int team, const TSidiLage& lage, TSidiSiegChanceCache& cache) {
    a.Einfach.clear();
    a.Doppelt.clear();
    for (std::size_t j = 0; j < a.Anzahl(); ++j) {
        const auto c =
            cache.Chancen(a.Kontrakt, a.Runde1[j], a.Runde2[j], lage.Stand1, lage.Stand2, lage.Sieg);
        a.Einfach.push_back(team == 1 ? c.Einfach.Team1 : c.Einfach.Team2);
        a.Doppelt.push_back(team == 1 ? c.Doppelt.Team1 : c.Doppelt.Team2);
    }
}

// The lower of the undoubled and the doubled chance, per deal.
std::vector<std::int32_t> Schlechtere(const TAusspiel& a) {
    std::vector<std::int32_t> v(a.Einfach.size());
    for (std::size_t j = 0; j < v.size(); ++j) v[j] = std::min(a.Einfach[j], a.Doppelt[j]);
    return v;
}

// Per mille, rounded: `k` of `n`.
std::int32_t Promille(std::int64_t k, std::int64_t n) {
    return n <= 0 ? 0
                  : static_cast<std::int32_t>(static_cast<double>(k) / static_cast<double>(n) * 1000.0 + 0.5);
}

// Of all pairs (a deal of `erste`, a deal of `zweite`), per mille how often the second is higher;
// equal values count half.
std::int32_t PaareHoeher(std::vector<std::int32_t> erste, const std::vector<std::int32_t>& zweite) {
    if (erste.empty() || zweite.empty()) return 0;
    std::sort(erste.begin(), erste.end());
    std::int64_t halbe = 0;
    for (const std::int32_t z : zweite) {
        const auto [von, bis] = std::equal_range(erste.begin(), erste.end(), z);
        halbe += 2 * (von - erste.begin()) + (bis - von);
    }
    return Promille(halbe, 2 * static_cast<std::int64_t>(erste.size() * zweite.size()));
}

// The percentage of deals reaching each level 5..15 (10 × level points) and 16 (a match).
std::array<std::int32_t, 17> Stufen(const std::vector<std::int32_t>& punkte) {
    std::array<std::int32_t, 17> pct{};
    if (punkte.empty()) return pct;
    const auto n = static_cast<std::int64_t>(punkte.size());
    for (int k = 5; k <= 16; ++k) {
        const std::int32_t grenze = k == 16 ? SidiMatch : 10 * k;
        const auto c =
            std::count_if(punkte.begin(), punkte.end(), [grenze](std::int32_t p) { return p >= grenze; });
        pct[static_cast<std::size_t>(k)] = static_cast<std::int32_t>((c * 100 + n / 2) / n);
    }
    return pct;
}

}  // namespace frueher

inline int SidiPolitikKarte(const TSpielSituation& x, const TRegeln& r) {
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

inline TSidiKartenWahl SidiKarteWaehlen(const TSpielSituation& S, const TRegeln& regeln,
                                        const TSidiLage& lage, TSidiSiegChanceCache& cache) {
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
    const TSidiWissen wissen = SidiWissenAusGeboten(lage.Gebote, S, m);
    TStichproben proben(S, m, regeln, wissen);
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

inline TSidiGebot SidiBieten(const TSpielSituation& S, const TRegeln& regeln, const TSidiLage& lage,
                             TSidiSiegChanceCache& cache, byte* slalomRichtung) {
    const int b = S.AmZug, p = PartnerSitz(b), team = SidiTeam(b);
    TSidiGebot pass;
    pass.Sitz = b;
    pass.Trumpf = SidiSchieben;
    pass.Punkte = 0;
    pass.Misere = 0;
    if (!IstSitz(b)) return pass;
    const ZufallsStartwertMerken gesichert;
    ZufallsStartwertSetzen(lage.Sieg.Runde * 1000 + static_cast<std::int32_t>(lage.Gebote.size()) * 37 + b);
    // A bid in an option 0..7: the Slalom options name their start direction.
    const auto bieten = [&](int option, std::int32_t punkte, bool misere) {
        TSidiGebot g = pass;
        g.Trumpf = option >= obeslalom ? static_cast<byte>(Slalom) : static_cast<byte>(option);
        g.Punkte = punkte;
        g.Misere = misere ? 1 : 0;
        if (option >= obeslalom && slalomRichtung) *slalomRichtung = static_cast<byte>(option);
        return g;
    };
    const std::vector<TSidiGebotsEintrag>& liste = lage.Gebote;

    // A certain match is bid at once in the first turn.
    if (liste.size() < 4)
        for (int t = Herz; t <= undeslalom; ++t)
            if (SidiSichererMatch(S, t)) return bieten(t, SidiMatch, false);

    const TSidiErsteGebote erste = SidiErsteGebote(liste);
    const TSidiWissen wissen = SidiWissenAusGeboten(liste, S, b);
    const auto hat = [&](int f, int w) { return SidiHaelt(S, b, f, w); };
    const auto bot = [&](int sitz, int t) {
        return erste.Normal[static_cast<std::size_t>(sitz)][static_cast<std::size_t>(t)];
    };
    const auto botMisere = [&](int sitz, int t) {
        return erste.Misere[static_cast<std::size_t>(sitz)][static_cast<std::size_t>(t)];
    };
    const TSidiGebot h = Hoechstes(liste);
    const bool gibtH = IstSitz(h.Sitz);
    const std::int32_t H = gibtH ? h.Punkte : -1;
    const std::int32_t hStrich = std::max(H, 40);
    const bool gegnerH = gibtH && SidiTeam(h.Sitz) != team;
    const int hIndex = Index(h.Trumpf);
    std::array<bool, 8> erlaubt{};
    const int asse = SidiAnzahlRang(S, As, b), sechser = SidiAnzahlRang(S, Wert6, b);
    for (int t = 0; t < 8; ++t) {
        erlaubt[static_cast<std::size_t>(t)] = !wissen.Verboten[static_cast<std::size_t>(t)];
        if (t >= obenabe && bot(p, t) == 0)
            erlaubt[static_cast<std::size_t>(t)] &= (t == obenabe || t == obeslalom) ? asse > 0 : sechser > 0;
    }
    const int n = std::max(8, lage.Stichproben);
    constexpr int MisereProben = 200;
    TStichproben proben(S, b, regeln, wissen);
    const auto log = [&](const std::string& t) {
        if (lage.Log) lage.Log(t);
    };

    // The highest bid, if the opponents hold it: how it fares, and whether doubling it pays.
    TAusspiel ihre;
    bool doppelKandidat = false;
    std::int32_t doppelWert = 0;
    if (gegnerH) {
        const byte spiel =
            h.Trumpf == Slalom ? static_cast<byte>(Random(2) == 0 ? obeslalom : undeslalom) : h.Trumpf;
        ihre = Ausspielen(proben, h.Misere ? MisereProben : n, h, spiel, regeln);
        ChancenRechnen(ihre, team, lage, cache);
        if (h.Trumpf <= Schaufel && !h.Misere) {
            // It fails in every deal and a double leaves us a chance in each.
            bool geschlagen = true;
            for (std::size_t j = 0; j < ihre.Anzahl(); ++j)
                geschlagen &= ihre.Punkte[j] < H && ihre.Doppelt[j] > 0;
            if (geschlagen) {
                doppelKandidat = true;
                std::vector<std::int32_t> m, d;
                for (std::size_t j = 0; j < ihre.Anzahl(); ++j) {
                    if (ihre.Einfach[j] > 0) m.push_back(ihre.Einfach[j]);
                    if (ihre.Doppelt[j] > 0) d.push_back(ihre.Doppelt[j]);
                }
                // Pairs in which the doubled chance beats the undoubled one (ties count nothing).
                std::sort(m.begin(), m.end());
                std::int64_t besser = 0;
                for (const std::int32_t x : d) besser += std::lower_bound(m.begin(), m.end(), x) - m.begin();
                doppelWert = Promille(besser, static_cast<std::int64_t>(m.size() * d.size()));
            }
        }
    }

    // The own options: each played out at the next contract the convention allows.
    struct TOption {
        bool Bewertet = false;
        std::int32_t V = 0, Noetig = 80;
        std::array<std::int32_t, 17> Pct{};
        TAusspiel A;
    };
    std::array<TOption, 8> opt;
    int ueberKandidat = -1;
    std::int32_t ueberW = 0, ueberTeamPunkte = 0;
    const auto schwelle = [&](int t) { return lage.Schwellen.Ueberbieten[h.Misere ? 1 : 0][hIndex][0][t]; };
    for (int t = Herz; t <= undeslalom; ++t) {
        if (!erlaubt[static_cast<std::size_t>(t)]) continue;
        if (t <= Schaufel) {
            const int anzahl = SidiAnzahlFarbe(S, t, b);
            if (bot(p, t) == 0 && !hat(t, Bauer) && !(hat(t, Nell) && anzahl >= 3) &&
                !(hat(t, As) && anzahl >= 5))
                continue;
        }
        TOption& o = opt[static_cast<std::size_t>(t)];
        o.Bewertet = true;
        o.V = !gibtH ? 50 : H < 150 ? H + 10 : SidiMatch;
        if (gibtH && t <= Schaufel && bot(p, t) == 0 && o.V <= 100) {
            const bool gerade = (o.V / 10) % 2 == 0;
            if (hat(t, Bauer) != gerade) o.V += 10;
        }
        TSidiGebot k = pass;
        k.Trumpf = static_cast<byte>(t);
        k.Punkte = o.V;
        o.A = Ausspielen(proben, n, k, static_cast<byte>(t), regeln);
        if (gegnerH) {
            // Overbidding: how often our contract leaves us better off than theirs.
            ChancenRechnen(o.A, team, lage, cache);
            const std::int32_t w = PaareHoeher(ihre.Einfach, Schlechtere(o.A));
            std::int64_t summe = 0;
            for (const std::int32_t x : o.A.Punkte) summe += x;
            const auto teamPunkte =
                static_cast<std::int32_t>(static_cast<double>(summe) / static_cast<double>(n) + 0.5);
            if (w > 0) {
                std::string eintrag =
                    "Runde " + std::to_string(lage.Sieg.Runde) + " " + std::to_string(b) + "\r\n" +
                    std::to_string(h.Sitz) + " bietet " + std::to_string(H) + " " + FarbName[hIndex] +
                    (h.Misere ? "M" : "") + "\r\n" + std::to_string(b) + " " + FarbName[t] + " " +
                    std::to_string(o.V) + " besser=" + std::to_string(w) +
                    "\r\n!Einstellung! User will mindestens " + std::to_string(schwelle(t)) + "\r\n";
                if (schwelle(t) <= w) {
                    if (ueberKandidat < 0 || w > ueberW) {
                        eintrag += std::string(FarbName[t]) + " beste Farbe\r\n";
                        ueberKandidat = t, ueberW = w, ueberTeamPunkte = teamPunkte;
                    } else if (w == ueberW && teamPunkte > ueberTeamPunkte) {
                        eintrag += std::string(FarbName[t]) + " leicht besser als " +
                                   FarbName[ueberKandidat] + "\r\nTeampunkte " + std::to_string(teamPunkte) +
                                   " gegenüber " + std::to_string(ueberTeamPunkte) + "\r\n";
                        ueberKandidat = t, ueberTeamPunkte = teamPunkte;
                    }
                }
                log(eintrag + "\r\n");
            }
        }
        // A raise of the partner's suit must be safe; more so when he announced the Under.
        bool partnerHoechster = false;
        for (const TSidiGebotsEintrag& e : liste)
            if (e.Gebot.Trumpf == t && e.Gebot.Punkte > 0 && !e.Gebot.Misere) partnerHoechster = e.Sitz == p;
        o.Noetig = bot(p, t) == 0 ? 80 : (bot(p, t) / 10) % 2 == 0 && partnerHoechster ? 100 : 90;
        o.Pct = Stufen(o.A.Punkte);
    }

    // The highest level an option makes often enough; equal levels go to the steadier option.
    int wahl = -1, besteStufe = 0;
    std::int32_t bestePct = 0;
    const int startStufe = hStrich / 10 + 1;
    for (int t = 0; t < 8 && startStufe <= 16; ++t) {
        const TOption& o = opt[static_cast<std::size_t>(t)];
        if (!o.Bewertet) continue;
        for (int L = startStufe; L <= 16 && o.Pct[static_cast<std::size_t>(L)] >= o.Noetig; ++L) {
            const std::int32_t pct = o.Pct[static_cast<std::size_t>(L)];
            if (L > besteStufe) {
                wahl = t, besteStufe = L, bestePct = pct;
            } else if (L == besteStufe) {
                const TOption& c = opt[static_cast<std::size_t>(wahl)];
                int mehrT = 0, mehrC = 0;
                for (int k = 5; k <= L; ++k) {
                    mehrT += o.Pct[static_cast<std::size_t>(k)] > c.Pct[static_cast<std::size_t>(k)] ? 1 : 0;
                    mehrC += c.Pct[static_cast<std::size_t>(k)] > o.Pct[static_cast<std::size_t>(k)] ? 1 : 0;
                }
                if (mehrT > mehrC || (mehrT == mehrC && pct > bestePct)) wahl = t, bestePct = pct;
            }
        }
    }

    // The conventional opening in a suit the team has not named yet tells the partner the hand.
    int konvFarbe = -1;
    std::int32_t konvWert = 0;
    for (int f = Herz; f <= Schaufel; ++f) {
        if (bot(b, f) > 0 || bot(p, f) > 0 || botMisere(p, f) > 0) continue;
        const std::int32_t v = SidiKonventionsEroeffnung(S, b, f);
        if (v == 0) continue;
        const auto pctBei = [&](int x) {
            return opt[static_cast<std::size_t>(x)].Pct[static_cast<std::size_t>(std::min(v / 10, 16))];
        };
        if (v > konvWert || (v == konvWert && pctBei(f) > pctBei(konvFarbe))) konvFarbe = f, konvWert = v;
    }
    if (konvFarbe >= 0 && konvWert > hStrich && konvWert > 10 * besteStufe)
        wahl = konvFarbe, besteStufe = konvWert / 10;

    if (wahl >= 0) {
        // In a suit of his own the tens tell the partner whether he holds the Under.
        int L = besteStufe;
        if (wahl <= Schaufel && bot(p, wahl) == 0 && L <= 10 && (L % 2 == 1) == hat(wahl, Bauer))
            L = 10 * (L - 1) > hStrich ? L - 1 : L + 1;
        return bieten(wahl, L >= 16 ? SidiMatch : 10 * L, false);
    }

    if (gegnerH && !h.Misere) {
        // No level of our own: a Misère in their trump may beat their contract.
        const int ht = h.Trumpf;
        const int hsPartner = PartnerSitz(h.Sitz);
        const bool betracht = lage.Sieg.Regeln.SidiArt != 1 && ht != Slalom && H < 150 && bot(p, ht) == 0 &&
                              (bot(hsPartner, ht) > 0 || botMisere(b, ht) == 0 || botMisere(p, ht) > 0);
        if (betracht && bot(b, obenabe) == 0 && bot(p, obenabe) == 0) {
            TSidiGebot mk = bieten(ht, H + 10, true);
            TAusspiel mis = Ausspielen(proben, MisereProben, mk, h.Trumpf, regeln);
            ChancenRechnen(mis, team, lage, cache);
            const std::int32_t w = PaareHoeher(Schlechtere(ihre), Schlechtere(mis));
            if (w >= lage.Schwellen.Ueberbieten[0][ht][1][ht]) return mk;
        }
    } else if (gegnerH && H != SidiMatch) {
        // Their Misère will stand: overbid it with our best option when that leaves us better off.
        const auto gemacht =
            std::count_if(ihre.Punkte.begin(), ihre.Punkte.end(), [H](std::int32_t x) { return x >= H; });
        const auto n2 = static_cast<std::int64_t>(std::max<std::size_t>(ihre.Anzahl(), 1));
        if ((gemacht * 100 + n2 / 2) / n2 >= 80) {
            const int L = H == 150 ? 16 : H / 10 + 1;
            int beste = -1;
            for (int t = Herz; t <= obeslalom; ++t) {
                const TOption& o = opt[static_cast<std::size_t>(t)];
                if (o.Bewertet &&
                    (beste < 0 || o.Pct[static_cast<std::size_t>(L)] >
                                      opt[static_cast<std::size_t>(beste)].Pct[static_cast<std::size_t>(L)]))
                    beste = t;
            }
            if (beste >= 0) {
                const std::vector<std::int32_t>& unsere = opt[static_cast<std::size_t>(beste)].A.Einfach;
                int mindestens = 0;
                for (int i = 0; i < 1000 && !unsere.empty(); ++i)
                    mindestens +=
                        unsere[static_cast<std::size_t>(Random(static_cast<std::int32_t>(unsere.size())))] >=
                                ihre.Einfach[static_cast<std::size_t>(
                                    Random(static_cast<std::int32_t>(ihre.Anzahl())))]
                            ? 1
                            : 0;
                if (mindestens >= 600) return bieten(beste, L >= 16 ? SidiMatch : 10 * L, false);
            }
        }
    }

    // Double or overbid, whichever is worth more; else pass.
    if (ueberKandidat >= 0 && schwelle(ueberKandidat) > ueberW) ueberKandidat = -1;
    if (doppelKandidat && (ueberKandidat < 0 || doppelWert > ueberW)) {
        TSidiGebot d = pass;
        d.Gedoppelt = 1;
        return d;
    }
    if (ueberKandidat >= 0)
        return bieten(ueberKandidat, opt[static_cast<std::size_t>(ueberKandidat)].V, false);
    return pass;
}

}  // namespace duzo::players::alt
