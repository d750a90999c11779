// Pings: the ping pass over the links, ping and echo with the smoothed round trip, the current
// ping that counts an unanswered one, the cost figures, the loop pings of the game program, the
// bad-line check, and the mesh's share of the main periodic timer.

#include <algorithm>
#include <cmath>

#include "common/texte.h"
#include "kvonline/peer/peernetz.h"
#include "kvonline/peer/peerrahmen.h"
#include "platform/process.h"

namespace kvonline::peer {

namespace {

constexpr std::uint32_t kOhneMessung = 268435455u;
// Peers from this build on get and send the information text behind the four time bytes of ping
// and echo.
constexpr int kMultiInfoBuild = 3128;

}  // namespace

std::uint64_t TPeerNetz::TickAusDraht(std::uint32_t t) const {
    const std::uint64_t jetzt = Jetzt();
    // The wire carries only the low 32 bits of the tick. The unsigned difference stays right
    // across a wrap: a low part of 5 now and 4294967290 on the wire are 11 ms apart. The result
    // holds for times less than about 49.7 days back; a distance beyond the uptime gives 0.
    const std::uint32_t zurueck = static_cast<std::uint32_t>(jetzt) - t;
    return jetzt >= zurueck ? jetzt - zurueck : 0;
}

std::int32_t TPeerNetz::ZPing(int slot) {
    try {
        if (!IstGueltigeNummer(slot)) return kKeinPingWert;
        const auto& sp = Spielerinnen[static_cast<std::size_t>(slot)];
        std::int64_t p = sp.Ping;
        const std::uint64_t jetzt = Jetzt();
        // A ping still unanswered counts with its age as soon as that exceeds the last measured
        // value: after 80 ms measured and 3000 ms of waiting the result is 3000. A link that
        // stalls thus gets worse at once, without waiting for an echo.
        if (sp.PingGesendetTick != 0 && sp.PingGesendetTick <= jetzt) {
            const std::int64_t offen = static_cast<std::int64_t>(
                std::min<std::uint64_t>(jetzt - sp.PingGesendetTick, kKeinPingWert));
            if (p == kKeinPingWert || offen > p) p = offen;
        }
        if (p == kKeinPingWert) return kKeinPingWert;
        return static_cast<std::int32_t>(std::min<std::int64_t>(p, 99999));
    } catch (...) {
        D.ExceptionProtokollieren("zping");
        return kKeinPingWert;
    }
}

std::int32_t TPeerNetz::WegKosten(int slot) {
    const std::int32_t z = ZPing(slot);
    const std::int32_t m =
        IstGueltigeNummer(slot) ? Spielerinnen[static_cast<std::size_t>(slot)].MittelPing : kKeinPingWert;
    // One value of 30000 or more makes the whole path unusable instead of being averaged in.
    // Otherwise the cost is the middle between the own current ping and the mean ping the peer
    // has: 60 and 100 give 80.
    if (z >= 30000 || m >= 30000) return kKeinPingWert;
    return (z + m) / 2;
}

std::int32_t TPeerNetz::MittlereWegKosten() {
    std::int64_t summe = 0;
    int n = 0;
    for (int i = 0; i < kSlots; ++i) {
        if (i == EigeneNummer || !SlotVerbunden(i) || Spielerinnen[i].CMarke ||
            Spielerinnen[i].MittelPing >= 30000)
            continue;
        const std::int32_t w = WegKosten(i);
        if (w < 30000) {
            summe += w;
            ++n;
        }
    }
    // 0 means that no link counted. The added 1 keeps a real mean of small costs apart from that:
    // 40 and 81 give 121 / 2 + 1 = 61.
    return n == 0 ? 0 : static_cast<std::int32_t>(summe / n + 1);
}

std::int32_t TPeerNetz::PingMittel(std::vector<std::int32_t> pings) {
    std::sort(pings.begin(), pings.end());
    // The worst tenth is left out so that one stalled link does not spoil the mean: of ten pings
    // nine count, of two only the lower one. A single ping gives m = 0 and so no mean.
    const std::size_t m = pings.size() * 9 / 10;
    if (m < 1) return kKeinPingWert;
    std::int64_t summe = 0;
    for (std::size_t i = 0; i < m; ++i) summe += pings[i];
    return static_cast<std::int32_t>(std::trunc(static_cast<double>(summe) / static_cast<double>(m) + 0.5));
}

std::int32_t TPeerNetz::MittlererPing() {
    try {
        const std::uint64_t jetzt = Jetzt();
        // MultiInfoString asks for the mean with each ping and echo, so it is worked out at most
        // every 15 s; newer echoes show up in it only after that. The comparison of the ticks
        // comes first because the difference is unsigned.
        if (MittelPingBerechnet && jetzt >= MittelPingTick && jetzt - MittelPingTick < 15000)
            return MittelPingWert;
        std::vector<std::int32_t> pings;
        for (int i = 0; i < kSlots; ++i) {
            if (i == EigeneNummer || !SlotVerbunden(i)) continue;
            const std::int32_t p = ZPing(i);
            if (p != kKeinPingWert) pings.push_back(p);
        }
        MittelPingWert = PingMittel(std::move(pings));
        MittelPingTick = jetzt;
        MittelPingBerechnet = true;
        return MittelPingWert;
    } catch (...) {
        return kKeinPingWert;
    }
}

bool TPeerNetz::AlleVerbundenenWarten() {
    for (int i = 0; i < kSlots; ++i)
        if (i != EigeneNummer && SlotVerbunden(i) && Spielerinnen[i].Status != TStatus::Warten) return false;
    // Without any link this is true as well. The own state is not looked at.
    return true;
}

bool TPeerNetz::PingWertSetzen(int slot, std::int32_t ms) {
    if (!IstGueltigeNummer(slot)) return false;
    auto& sp = Spielerinnen[static_cast<std::size_t>(slot)];
    // Must be worked out before the assignment: true tells the caller that the slot had no
    // reported ping until now.
    const bool neu = sp.GemeldeterPing == kKeinGemeldeterPing && ms != kKeinGemeldeterPing;
    sp.GemeldeterPing = ms;
    return neu;
}

void TPeerNetz::LoopPingEintragen(const std::string& text) {
    const std::size_t und = text.find('&');
    if (und == std::string::npos) return;
    const std::string name = text.substr(0, und);
    std::int64_t tick = 0;
    if (!common::GanzeZahlLesen(common::Getrimmt(text.substr(und + 1)), tick) || tick < 0) return;
    // The game program counts with the 32-bit tick.
    const std::uint64_t start = TickAusDraht(static_cast<std::uint32_t>(tick));
    // The value is held between 1 and 59999 ms, so a round trip within the same tick still counts
    // as a measured ping.
    const std::int32_t wert = static_cast<std::int32_t>(
        std::max<std::uint64_t>(1, std::min<std::uint64_t>(Jetzt() - start, 59999)));
    bool erster = true;
    for (int i = 0; i < kSlots; ++i) {
        auto& sp = Spielerinnen[static_cast<std::size_t>(i)];
        if (sp.Name != name) continue;
        // When several slots carry the name, only the first gets the value, but the waiting mark
        // is cleared in each. An answer to a ping older than the one waited for leaves the mark
        // standing.
        if (erster) PingWertSetzen(i, wert);
        erster = false;
        if (sp.LoopPingTick != 0 && start >= sp.LoopPingTick) sp.LoopPingTick = 0;
    }
    // The C-table entries, the ping problems of the table and its view are the routing's and the lobby's.
}

// True, meaning that the organising of the game is given up, needs three things together: an own
// mean ping above 1000, a player at the same table with a reported ping above 1000, and another at
// that table with a mean ping below 200 who could take over. Without a game number the second
// can't hold, and an exception also gives false.
bool TPeerNetz::WirHabenSchlechteLeitung() {
    bool ergebnis = false;
    try {
        D.ProtokollZeile(0, "Prüfe auf schlechte Leitung - proc WirHabenSchlechteLeitung");
        if (EigeneGueltig() && Eigene().MittelPing != kKeinPingWert && Eigene().MittelPing > 1000) {
            D.ProtokollZeile(0, "Unser DSPing ist schlecht " + std::to_string(Eigene().MittelPing));
            bool schlecht = false;
            const std::string spiel = Eigene().SpielNummer;
            if (!spiel.empty()) {
                D.ProtokollZeile(0, "Prüfe die Leitungen zu den einzelnen SpielerInnen");
                for (int i = 0; i < kSlots; ++i) {
                    const auto& sp = Spielerinnen[static_cast<std::size_t>(i)];
                    if (i == EigeneNummer || sp.SpielNummer != spiel) continue;
                    if (sp.GemeldeterPing > 1000 && sp.GemeldeterPing != kKeinGemeldeterPing) {
                        D.ProtokollZeile(
                            0, "Leitung zu " + sp.Name + " pLoop=" + std::to_string(sp.GemeldeterPing));
                        schlecht = true;
                    }
                }
            }
            if (schlecht) {
                D.ProtokollZeile(0, "Entscheid: Leitung ist schlecht => Suche guten Spielorg.");
                for (int i = 0; i < kSlots; ++i) {
                    const auto& sp = Spielerinnen[static_cast<std::size_t>(i)];
                    if (i != EigeneNummer && sp.SpielNummer == spiel && sp.MittelPing < 200) {
                        D.ProtokollZeile(
                            0, "Gute Lietung hat " + sp.Name + "  DsPing=" + std::to_string(sp.MittelPing));
                        ergebnis = true;
                    }
                }
            } else {
                D.ProtokollZeile(0,
                                 "Entscheid: Leitung zu den Leuten am Tisch ist OK => Wir könnten das Spiel "
                                 "organisieren.");
            }
        }
        D.ProtokollZeile(
            0, ergebnis ? "proc WirHabenSchlechteLeitung Ende. Entscheid => Spielorg. abgeben"
                        : "proc WirHabenSchlechteLeitung Ende. Entscheid => Alles OK - Spielorg. behalten");
    } catch (...) {
        D.ExceptionProtokollieren("WirHabenSchlechteLeitung");
        return false;
    }
    return ergebnis;
}

// The information text behind a ping: PCs without C mark, people, free memory, mean ping.
std::string TPeerNetz::MultiInfoString(int slot) {
    if (!IstGueltigeNummer(slot) || !EigeneGueltig() || Spielerinnen[slot].Build < kMultiInfoBuild) return {};
    int pcs = 0, leute = 0;
    for (int i = 0; i < kSlots; ++i) {
        if (i == EigeneNummer || !SlotVerbunden(i) || Name(i).empty() || Name(i)[0] == '?') continue;
        ++leute;
        if (!Spielerinnen[i].CMarke) ++pcs;
    }
    // Besides building the text this refreshes the own entry, which Anpingen and the election of
    // the list poster read. The own PC is added to the people but not to the PCs: three named
    // peers, one with C mark, give "2&4&" and then memory and mean ping. The fields stop at 255,
    // the text does not.
    Eigene().PCsOhneC = static_cast<std::uint8_t>(std::min(pcs, 255));
    Eigene().Leute = static_cast<std::uint8_t>(std::min(leute + 1, 255));
    Eigene().MittelPing = MittlererPing();
    Eigene().FreierSpeicher = platform::freeMemoryPercent();
    return std::to_string(pcs) + "&" + std::to_string(leute + 1) + "&" +
           std::to_string(Eigene().FreierSpeicher) + "&" + std::to_string(Eigene().MittelPing);
}

void TPeerNetz::MultiInfoSetzen(int slot, const std::string& text) {
    if (!IstGueltigeNummer(slot) || text.empty()) return;
    auto& sp = Spielerinnen[static_cast<std::size_t>(slot)];
    std::vector<int> z;
    std::size_t a = 0;
    // Missing or unreadable parts become 0 and parts after the fourth are ignored: "3&5" sets 3
    // PCs, 5 people, and 0 for memory and mean ping.
    while (z.size() < 4) {
        const std::size_t e = text.find('&', a);
        int n = 0;
        if (!common::GanzeZahlLesen(text.substr(a, e == std::string::npos ? std::string::npos : e - a), n))
            n = 0;
        z.push_back(n);
        if (e == std::string::npos) break;
        a = e + 1;
    }
    z.resize(4, 0);
    // The fields hold 8 bits; without the clamp a reported 300 would be stored as 44.
    sp.PCsOhneC = static_cast<std::uint8_t>(std::clamp(z[0], 0, 255));
    sp.Leute = static_cast<std::uint8_t>(std::clamp(z[1], 0, 255));
    sp.FreierSpeicher = z[2];
    sp.MittelPing = z[3];
}

void TPeerNetz::Ping24(int s, const std::string& roh) {
    auto& sp = Spielerinnen[static_cast<std::size_t>(s)];
    if (sp.Build < kMultiInfoBuild) {
        // An older peer gets its bytes back unchanged, as it knows no information text. The own
        // mean ping is refreshed here because MultiInfoString, which otherwise does it, is not
        // called.
        SendeRoh(25, s, roh, "echo");
        if (EigeneGueltig()) Eigene().MittelPing = MittlererPing();
        D.Raum().PingAngekommen(s);
        return;
    }
    if (roh.size() > 4) MultiInfoSetzen(s, roh.substr(4));
    // The first four bytes go back as they came: they are the sender's own tick, so the round trip
    // is measured by one clock only.
    SendeRoh(25, s, roh.substr(0, 4) + MultiInfoString(s), "echo");
}

void TPeerNetz::Echo25(int s, const std::string& roh) {
    auto& sp = Spielerinnen[static_cast<std::size_t>(s)];
    try {
        const std::uint32_t t32 = EchoZeitLesen(roh.substr(0, std::min<std::size_t>(4, roh.size())));
        if (roh.size() > 4 && sp.Build >= kMultiInfoBuild) MultiInfoSetzen(s, roh.substr(4));
        if (roh.size() < 4) return;
        // The marker of an echo without measurement stands above every tick that was sent.
        const std::uint64_t t = TickAusDraht(t32);
        // PingGesendetTick holds the oldest unanswered ping, so an echo of that one or of a later
        // one closes the wait. A late echo of an earlier ping is still measured below but leaves
        // the newer wait open.
        if (t32 == kOhneMessung || t >= sp.PingGesendetTick) {
            sp.PingGesendetTick = 0;
            sp.PingOffen = false;
        }
        if (t32 == kOhneMessung) return;
        const std::int64_t d = static_cast<std::int64_t>(Jetzt() - t);
        // The new value weighs four fifths: 100 so far and 200 now give 160 + 20 = 180. The first
        // measurement is taken as it is.
        std::int64_t neu = sp.Ping == kKeinPingWert ? d : static_cast<std::int64_t>(0.8 * d + 0.2 * sp.Ping);
        sp.Ping = neu < 0 || neu >= kKeinPingWert ? kKeinPingWert : static_cast<std::int32_t>(neu);
    } catch (...) {
        sp.Ping = kKeinPingWert;
    }
}

bool TPeerNetz::SendetNoch(int slot) const {
    const auto& so = FSockets[static_cast<std::size_t>(slot)];
    // Bytes still waiting to be written mean that a ping would queue behind them and measure the
    // backlog instead of the line. The slot is not checked, so callers must pass a valid one.
    return so.zustand == TSockZustand::Verbunden && so.s && so.s->BytesToWrite() > 0;
}

bool TPeerNetz::WenigLast() {
    const std::uint64_t jetzt = Jetzt();
    // More than two minutes after ChatServerWahlTick the load counts as low whatever is played;
    // within them only with at most three players in running games, direct and C-table entries
    // taken together. A tick in the future gives false, which also keeps the unsigned difference
    // from wrapping.
    if (ChatServerWahlTick <= jetzt && jetzt - ChatServerWahlTick > 120000) return true;
    if (ChatServerWahlTick > jetzt) return false;
    int spielend = 0;
    for (const auto& sp : Spielerinnen)
        if (!sp.Name.empty() && sp.Name[0] != '?' && sp.Status == TStatus::SpielLaeuft) ++spielend;
    for (const auto& c : CRouten.CSpielerinnen)
        if (!c.Name.empty() && c.Status == TStatus::SpielLaeuft) ++spielend;
    return spielend <= 3;
}

void TPeerNetz::SetzeRuheMin(int minuten, const std::string& quelle, bool immer) {
    try {
        D.ProtokollZeile(
            0, "S-Mode " + quelle + " M=" + std::to_string(minuten) + " immer=" + (immer ? "1" : "0"));
        const common::TDateTime ende = D.ServerZeitGMT() + minuten / 1440.0;
        // Without `immer` the end can only move later: with 30 minutes still to go, a call with 10
        // changes nothing. With `immer` it can also be shortened.
        if (!immer && ende <= D.RuheBis()) return;
        D.RuheBisSetzen(ende);
        D.WerteDatei().WriteDateTime("Einstellungen", "SX", ende);
        D.WerteDatei().UpdateFile();
    } catch (...) {
        D.ExceptionProtokollieren("SetzeRuheMin");
    }
}

void TPeerNetz::RelaisWahl(int& beste, int& zweite) {
    beste = Routen.ChatServerNummerExt(zweite, false, 0);
}

void TPeerNetz::Anpingen(bool alle, bool schnell, const std::string& name) {
    if (!EigeneGueltig()) return;
    // Every way out below has to clear this flag again, the early returns as well as the end after
    // a caught exception.
    PingRundeLaeuft = true;
    try {
        const std::uint64_t jetzt = Jetzt();
        const std::uint64_t sekListe = (jetzt - ListeTick) / 1000;
        auto& e = Eigene();
        // The quota of a pass grows with the room: 12 people give 12 / 3 + 1 = 5. A pass over all
        // players is held to 4 while the own line is slow or a game is running, and low load, a
        // send backlog or the tray bring it down to 1.
        int ppr = e.Leute / 3 + 1;
        if (alle &&
            ((e.MittelPing != kKeinPingWert && e.MittelPing > 500) || e.Status == TStatus::SpielLaeuft))
            ppr = std::min(ppr, 4);
        platform::PostMessage(FFenster, WM_PROCAUSFUEHREN, 73, 0);
        if (name.empty() && alle && !schnell) {
            if (WenigLast()) ppr = 1;
            if (ppr > 1)
                for (int i = 0; i < kSlots; ++i)
                    if (SendetNoch(i)) {
                        D.ProtokollZeile(0, "Anpingen - SendeProblem => ppr:=1");
                        ppr = 1;
                        break;
                    }
        }
        platform::PostMessage(FFenster, WM_PROCAUSFUEHREN, 36, 0);
        if (e.ImTray) ppr = 1;
        if (!name.empty()) alle = true;
        CRouten.CCCleanup();
        int beste = -1, zweite = -1;
        RelaisWahl(beste, zweite);
        // With no relay peer to be found the pass ends without a single ping, also for a named
        // player.
        if (beste < 0 && zweite < 0) {
            PingRundeLaeuft = false;
            return;
        }
        // The server list to the peers is the lobby's (kvonline/lobby, SendeServerListe).
        const auto pingen = [&](int j) {
            // A true from SendeRoh is taken as a failure: the ticks stay untouched, so the peer
            // remains due for the next pass.
            if (SendeRoh(24, j, TickBytes(static_cast<std::uint32_t>(jetzt)) + MultiInfoString(j), "ping"))
                return false;
            auto& sp = Spielerinnen[static_cast<std::size_t>(j)];
            // Only the first unanswered ping sets this tick. Were it renewed with each ping, the
            // age that ZPing counts would start again and a dead link would look alive.
            if (sp.PingGesendetTick == 0) sp.PingGesendetTick = jetzt;
            sp.LetzterPingTick = jetzt;
            return true;
        };
        // With a slow own line, during a game or in the tray, a pass over all players shrinks to
        // the two relay peers and to those without a ping or mean ping, the latter at most every
        // 30 s. In the first minute in the room the full pass runs, so that values exist at all.
        if (alle && !schnell && name.empty() &&
            ((e.MittelPing != kKeinPingWert && e.MittelPing > 1000) || e.Status == TStatus::SpielLaeuft ||
             e.ImTray) &&
            jetzt - RaumEintritt > 60000) {
            if (beste >= 0) pingen(beste);
            if (zweite >= 0) pingen(zweite);
            for (int i = 0; i < kSlots; ++i) {
                const auto& sp = Spielerinnen[static_cast<std::size_t>(i)];
                if (i == EigeneNummer || i == beste || i == zweite || !SlotVerbunden(i) || sp.Name.empty() ||
                    sp.Name[0] == '?')
                    continue;
                if ((sp.Ping == kKeinPingWert || sp.MittelPing == kKeinPingWert) &&
                    jetzt - sp.LetzterPingTick > 30000)
                    pingen(i);
            }
            PingRundeLaeuft = false;
            return;
        }
        // The least time between two pings to the same peer: 5 s when fast, 15 minutes while
        // everybody linked is waiting, otherwise 59 s or 29 s. A named player is pinged without
        // regard to it.
        const std::uint64_t intervall = (!name.empty() || schnell) ? 5000
                                        : AlleVerbundenenWarten()  ? 900000
                                        : alle                     ? 59000
                                                                   : 29000;
        int gesendet = 0;
        const int anfang = ZuletztGepingt;
        for (int i = 0; i < kSlots; ++i) {
            // The round starts behind the slot pinged last, so that peers left out by the quota
            // come first next time: after slot 4 the next pass begins at 5.
            const int j = (anfang + 1 + i) % kSlots;
            if (j == EigeneNummer) continue;
            auto& sp = Spielerinnen[static_cast<std::size_t>(j)];
            if (!SlotVerbunden(j) || SendetNoch(j) || sp.Name.empty() || sp.Name[0] == '?') continue;
            if (!name.empty()) {
                if (sp.Name != name) continue;
            } else {
                const bool relais = j == beste || j == zweite;
                const auto juenger = [&](std::uint64_t tick, std::uint64_t ms) {
                    return tick != 0 && jetzt - tick < ms;
                };
                bool trotzdem = false;
                // Relay peers and peers never measured are pinged beyond the quota. The test is
                // "greater than", so with ppr 1 two pings go out before others are skipped.
                if (alle && gesendet > ppr && sp.Ping != kKeinPingWert && !relais) continue;
                // An unanswered ping gets 10 s. Then one more goes out past all the intervals
                // below, and PingOffen remembers that; further ones keep to the intervals until
                // Echo25 clears both.
                if (sp.PingGesendetTick != 0) {
                    if (jetzt - sp.PingGesendetTick < 10000) continue;
                    if (!sp.PingOffen) {
                        sp.PingOffen = true;
                        trotzdem = true;
                    }
                }
                if (!trotzdem) {
                    if (juenger(sp.LetzterPingTick, intervall)) continue;
                    // The savings below apply only to peers with a known mean ping, and not from 1
                    // to 59 s after ListeTick, when everyone due is pinged.
                    if (!schnell && (sekListe == 0 || sekListe > 59) && sp.MittelPing != kKeinPingWert) {
                        const std::int32_t w = WegKosten(j);
                        // A C-marked peer with usable path costs and no open table is pinged every
                        // 5 minutes, and not at all while it plays with a mean ping above 500.
                        if (sp.CMarke && w != kKeinPingWert && sp.Status != TStatus::OffenesSpiel &&
                            sp.Status != TStatus::COffenesSpiel &&
                            (juenger(sp.LetzterPingTick, 300000) ||
                             (sp.Status == TStatus::SpielLaeuft && sp.MittelPing > 500)))
                            continue;
                        // A peer without C mark that sees about as many people as this PC (one
                        // more or less) can wait 5 minutes if it is in the tray, or if one side is
                        // playing and its path costs more than the average.
                        if (!sp.CMarke && !relais && std::abs(sp.Leute - e.Leute) <= 1) {
                            if (sp.ImTray && juenger(sp.LetzterPingTick, 300000)) continue;
                            if ((e.Status == TStatus::SpielLaeuft || sp.Status == TStatus::SpielLaeuft) &&
                                MittlereWegKosten() < w && w < 30000 && juenger(sp.LetzterPingTick, 300000))
                                continue;
                        }
                    }
                    // If either side is in server mode 2, only the first ping is sure. Later ones
                    // need 5 minutes' distance and stop altogether while one side is in the tray
                    // or waiting.
                    if (!relais && (sp.Servermodus == 2 || e.Servermodus == 2) && sp.LetzterPingTick != 0) {
                        if (juenger(sp.LetzterPingTick, 300000)) continue;
                        if (sp.ImTray || e.ImTray || sp.Status == TStatus::Warten ||
                            e.Status == TStatus::Warten)
                            continue;
                    }
                }
            }
            if (pingen(j)) {
                ++gesendet;
                ZuletztGepingt = j;
            }
        }
    } catch (...) {
        D.ExceptionProtokollieren("proc Anpingen");
    }
    PingRundeLaeuft = false;
}

void TPeerNetz::PingTimerTimer() {
    if (!D.IstOnline()) return;
    try {
        if (PingJetzt) {
            Anpingen(false, false, {});
            PingJetzt = false;
        }
        const std::uint64_t jetzt = Jetzt();
        const std::uint64_t imRaum = jetzt - RaumEintritt;
        if (AnzahlVerbundene() == 0) {
            ReconnectListe(false);
        } else {
            if (!CInfoGesendet) {
                CInfoGesendet = true;
                CRouten.EigeneCInfoSenden();
            }
            // A C-marked PC keeps its C information fresh with the relay peers. Without the mark
            // the C table is cleared on each tick, but only after 10 s in the room.
            if (EigeneGueltig() && Eigene().CMarke) {
                CRouten.SendeCInfosAnChatServer();
            } else if (imRaum > 10000) {
                for (int i = 0; i < kSlots; ++i) CRouten.CSpielerinInitialisieren(i);
            }
            for (int i = 0; i < kSlots; ++i) {
                const auto& sp = Spielerinnen[static_cast<std::size_t>(i)];
                if (i != EigeneNummer && SlotVerbunden(i) &&
                    (sp.Name.empty() || sp.Name[0] == '?' || sp.Build < 0))
                    SendeBefehlAn(0, i, "");
            }
            if (imRaum > 45000 && !PingSchleifeGestartet) {
                PingSchleifeGestartet = true;
                platform::PostMessage(FFenster, WM_PROCAUSFUEHREN, 43, 0);
            }
            if (imRaum > 60000 && !EinmalNach60 && EigeneGueltig()) {
                EinmalNach60 = true;
                Eigene().MittelPing = MittlererPing();
                Eigene().FreierSpeicher = platform::freeMemoryPercent();
                for (int i = 0; i < kSlots; ++i)
                    if (i != EigeneNummer) D.Raum().SendeSpeicherUndPing(i);
            }
            if (imRaum > 30000 && EigeneGueltig()) {
                D.Raum().SiehtAnzahlLeuteAbfragen();
                Eigene().MittelPing = MittlererPing();
                Eigene().FreierSpeicher = platform::freeMemoryPercent();
            }
            // Memos, conflict protection and list downloads are the community's (kvonline/community).
            DoppelteNamenCheck(-1, false);
            // A peer whose name still begins with '?' more than 30 s after the attempt never
            // finished its introduction and would hold its slot; it is closed.
            if (imRaum > 16000)
                for (int i = 0; i < kSlots; ++i) {
                    const auto& sp = Spielerinnen[static_cast<std::size_t>(i)];
                    if (i != EigeneNummer && SlotVerbunden(i) && !sp.Name.empty() && sp.Name[0] == '?' &&
                        sp.VersuchTick != 0 && jetzt - sp.VersuchTick > 30000)
                        SchliesseVerbindungMitNr(i, 11);
                }
            // The table view is the lobby's (kvonline/lobby, SpielfeldAnzeigen).
        }
        // Without links the timer comes every 5 s to reconnect quickly, otherwise once a minute.
        FPingTimer.SetInterval(AnzahlVerbundene() == 0 ? 5000 : 60000);
    } catch (...) {
        D.ExceptionProtokollieren("PingTimerTimer");
    }
}

bool TPeerNetz::RefreshFaellig() const {
    return EigeneGueltig() && Jetzt() - LetzterRefresh > kRefreshAbstand;
}

void TPeerNetz::Refresh() {
    if (!RefreshFaellig()) return;
    // The table view's one-shot flag is the table view's (kvonline/lobby, SpielfeldAnzeigen).
    CRouten.CCClear();
    // The receive buffers stay: emptied, they would cut a frame half received and drop its link.
    if (Eigene().CMarke) {
        D.Raum().RueckverbindungAnfordern(-1);
        CRouten.EigeneCInfoSenden();
        CRouten.SendeCInfosAnChatServer();
    }
    FPingTimer.Tick();
    Anpingen(false, false, {});
    // The refresh button is the window's (kvonline/community).
    GlobalSendeBefehl(0, "");
    LetzterRefresh = Jetzt();
    // A PC without C mark takes the mark on for now and has its reachability tested anew. The
    // confirmation is cleared before the request, so that an answer to it cannot be wiped out. A
    // PC that had the mark already asked above.
    if (!Eigene().CMarke) {
        if (Jetzt() - RaumEintritt > 10000) {
            for (int i = 0; i < kSlots; ++i) CRouten.CSpielerinInitialisieren(i);
            VS.VInitialisieren(18, -2);
        }
        Eigene().CMarke = true;
        RueckverbindungBestaetigt = false;
        D.Raum().RueckverbindungAnfordern(-1);
        // The server list is the lobby's (kvonline/lobby, SendeServerListe).
        CRouten.CsMitMitVerbindenSenden();
    }
    VS.SendeMirSpielerListe(0);
}

}  // namespace kvonline::peer
