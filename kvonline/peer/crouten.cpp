// The C players and the routes to players without a direct link.
//
// A route request "RREQ&<number>&<tick>" travels with hop budget 0, so a relay passes it on only
// over its direct link to the player asked for; that player answers the first two copies of a
// request (a third only when it came straight from the requester) with "ROUTE", and the slots
// the answers arrive on become the gateways of the route list, the first answer's in front.

#include "kvonline/peer/crouten.h"

#include <algorithm>
#include <set>
#include <vector>

#include "common/ansitext.h"
#include "common/dateiersetzen.h"
#include "common/pruefcode.h"
#include "common/texte.h"
#include "kvonline/peer/felder.h"
#include "kvonline/peer/netzdienste.h"
#include "kvonline/peer/peernetz.h"
#include "platform/clock.h"
#include "platform/process.h"

namespace kvonline::peer {

namespace {

// Milliseconds before getCCGateway has a target asked for again.
constexpr std::uint64_t kAnfrageAbstand = 20000;
// Milliseconds during which CCPing ignores a repeated request for the same target.
constexpr std::uint64_t kPingSperre = 15000;

// Whether |t| lies ahead of |jetzt| or more than |ms| back.
bool Abgelaufen(std::uint64_t t, std::uint64_t jetzt, std::uint64_t ms) {
    // The first test also protects the unsigned subtraction, which would wrap for a time ahead of
    // the clock. An age of exactly ms has not expired yet.
    return t > jetzt || jetzt - t > ms;
}

// A tick as it travels: the low 32 bits, read as a signed number by the peers.
std::string DrahtTick(std::uint64_t t) {
    // 3000000000 travels as "-1294967296". CCRoute gets the full tick back through TickAusDraht.
    return std::to_string(static_cast<std::int32_t>(static_cast<std::uint32_t>(t)));
}

}  // namespace

std::string TCRouten::EigenerName() const {
    return N.EigeneNummerGueltig() ? N.Spielerinnen[static_cast<std::size_t>(N.EigeneNummer)].Name
                                   : std::string();
}

std::string TCRouten::Name(int slot) const {
    return TPeerNetz::IstGueltigeNummer(slot) ? N.Spielerinnen[static_cast<std::size_t>(slot)].Name
                                              : std::string();
}

// The first entry with exactly this name, or -1. Free entries have an empty name, so an empty name
// with frei set finds the first free entry; without frei it is refused, lest a free entry pass for
// a player.
int TCRouten::GetCSpielerinNummer(const std::string& name, bool frei) const {
    if (name.empty() && !frei) return -1;
    for (int i = 0; i < kSlots; ++i)
        if (CSpielerinnen[static_cast<std::size_t>(i)].Name == name) return i;
    return -1;
}

void TCRouten::CSpielerinInitialisieren(int nummer) {
    if (nummer < 0 || nummer >= kSlots) return;
    auto& c = CSpielerinnen[static_cast<std::size_t>(nummer)];
    // OptS outlives the reset; all other fields return to their defaults.
    const bool optS = c.OptS;
    c = TCSpielerin{};
    c.OptS = optS;
}

// While closing or offline the two "Now" methods send nothing and leave their orders in the queue.
bool TCRouten::Deferred() const {
    return N.D.SchliessenSchritt() == 0 && N.D.IstOnline();
}

// ---------------------------------------------------------------- the gateways

bool TCRouten::Brauchbar(int slot, const std::string& name) {
    // A slot can be taken by another player after the route was learned, so the name noted with
    // the route must still match the one in the slot.
    return TPeerNetz::IstGueltigeNummer(slot) && slot != N.EigeneNummer && Name(slot) == name &&
           N.SlotVerbunden(slot) && N.ZPing(slot) < 5000;
}

// Returns the gateway and an alternative for ziel, -1 where there is none. The lookup also keeps
// routes alive: it queues requests for CCPingNow and CCCheckGatewayNow but sends nothing itself,
// so the caller gets what is known now and a fresh route only at a later call.
std::pair<int, int> TCRouten::getCCGateway(const std::string& aufruf, const std::string& ziel) {
    // schritt records the stage reached, for the log line in the handler below.
    int ergebnis = -1, alternative = -1, schritt = 0;
    try {
        if (ziel.empty()) return {-1, -1};
        const std::uint64_t jetzt = platform::tickCount64();
        bool faellig = false, ersteGut = false;
        schritt = 1;
        const auto r = CCRouten.find(ziel);
        if (r == CCRouten.end()) {
            // An unknown route is due at once, whatever CCAnfrageZeiten says; the queue check
            // below and the block in CCPing limit the repeats.
            faellig = true;
        } else {
            const bool b1 = Brauchbar(r->second.Relais1, r->second.Name1);
            const bool b2 = Brauchbar(r->second.Relais2, r->second.Name2);
            if (b1) {
                ergebnis = r->second.Relais1;
                ersteGut = true;
                if (b2) alternative = r->second.Relais2;
            } else if (b2) {
                // The second gateway steps in without setting ersteGut, so a search for a new
                // route starts as soon as the last request is more than 20 s old.
                ergebnis = r->second.Relais2;
            }
        }
        schritt = 2;
        const auto a = CCAnfrageZeiten.find(ziel);
        const bool lange = a == CCAnfrageZeiten.end() || Abgelaufen(a->second, jetzt, kAnfrageAbstand);
        if (!ersteGut && lange) faellig = true;
        if (ersteGut && lange) {
            // A route in use is asked again every 20 s over its own gateways.
            CCAnfrageZeiten[ziel] = jetzt;
            CCGatewayAuftraege.push_back({ziel, ergebnis, alternative, jetzt});
            platform::PostMessage(N.FFenster, WM_PROCAUSFUEHREN, 42, 0);
        }
        schritt = 3;
        if (faellig) {
            CCAnfrageZeiten[ziel] = jetzt;
            // A target waits in the queue only once, and one window message is posted for each
            // target added.
            if (std::find(CCPingAuftraege.begin(), CCPingAuftraege.end(), ziel) == CCPingAuftraege.end()) {
                CCPingAuftraege.push_back(ziel);
                platform::PostMessage(N.FFenster, WM_PROCAUSFUEHREN, 41, 0);
            }
        }
    } catch (...) {
        N.D.ExceptionProtokollieren(
            "getCCGateway aufruf=" + aufruf + " an=" + ziel + " res=" + std::to_string(ergebnis) +
            " alternativ=" + std::to_string(alternative) + " s=" + std::to_string(schritt));
        // After an exception the tables are no longer relied on and start empty; the gateways
        // found so far are still returned below.
        CCClear();
    }
    // Each result is checked by itself and the alternative does not move up: slots 3 and 5 with 3
    // in state 2 give -1 and 5. Callers must therefore test both values.
    const auto offen = [&](int s) {
        return TPeerNetz::IstGueltigeNummer(s) && N.Spielerinnen[static_cast<std::size_t>(s)].LinkZustand != 2
                   ? s
                   : -1;
    };
    return {offen(ergebnis), offen(alternative)};
}

std::int32_t TCRouten::getCCPing(const std::string& name) {
    try {
        // Called only for its side effect of keeping the route asked for. The value returned below
        // was measured by CCRoute from an earlier answer.
        getCCGateway("getCCPing", name);
        const int c = GetCSpielerinNummer(name);
        return c >= 0 ? CSpielerinnen[static_cast<std::size_t>(c)].RoutenPing : kKeinPingWert;
    } catch (...) {
        N.D.ExceptionProtokollieren("getCCPing an=" + name);
        return kKeinPingWert;
    }
}

// One table line: the name and the gateways in columns of 14, longer names cut off. Empty names
// and names beginning with "?" give no line.
std::string TCRouten::getCCEintrag(const std::string& name) {
    if (name.empty() || name[0] == '?') return {};
    const auto spalte = [](const std::string& t) { return (t + std::string(14, ' ')).substr(0, 14); };
    std::string z = spalte(name);
    const auto [gateway, alternative] = getCCGateway("getCCEintrag", name);
    for (const int s : {gateway, alternative})
        if (TPeerNetz::IstGueltigeNummer(s)) z += spalte(Name(s));
    return z + "\r\n";
}

void TCRouten::CCRoutingTable() {
    try {
        std::string t = "*** Server Liste ***\r\n";
        // Every name listed passes through getCCGateway, so showing the table can itself queue
        // route requests.
        for (const auto& sp : N.Spielerinnen) t += getCCEintrag(sp.Name);
        t += "\r\n\r\n*** C-Liste ***\r\n";
        for (const auto& c : CSpielerinnen) t += getCCEintrag(c.Name);
        const std::string datei = N.D.DatenOrdner() + "tempFiles/ccRTable.txt";
        // The file is opened only if it was replaced successfully, so an outdated table is not
        // shown.
        if (common::DateiSicherErsetzen(datei, common::Utf8ZuAnsi(t))) platform::openDocument(datei);
    } catch (...) {
        N.D.ExceptionProtokollieren("CCRoutingTable");
    }
}

// ---------------------------------------------------------------- route requests

bool TCRouten::AnfrageSenden(int k, const std::string& ziel, std::uint64_t tick) {
    // Sends one copy to slot k and returns whether it counts as sent; the result of SendeBefehlAn
    // is inverted for this. The request number is not advanced here but by the caller, so that all
    // copies of one request share it.
    const std::string von = EigenerName();
    return TPeerNetz::IstGueltigeNummer(k) &&
           !N.SendeBefehlAn(101, k,
                            von + "&" + ziel + "&0&" + std::to_string(N.Routen.GetPakNum(von, ziel)) +
                                "&RREQ&" + std::to_string(CCAnfrageNummer) + "&" + DrahtTick(tick));
}

void TCRouten::RREQAnChatServer(const std::string& ziel, std::uint64_t tick) {
    int zweite = -1;
    const int beste = N.Routen.ChatServerNummerExt(zweite, false, 0);
    if (beste >= 0) AnfrageSenden(beste, ziel, tick);
    // The second server gets no copy if it is the same slot as the best one, as that would look
    // like two arrivals at the target.
    if (zweite >= 0 && zweite != beste) AnfrageSenden(zweite, ziel, tick);
}

// Starts a search for ziel. With a direct slot it asks there and at the chat servers; otherwise it
// spreads copies over suitable neighbours, and turns to the chat servers only if no copy was
// counted.
void TCRouten::CCPing(const std::string& ziel) {
    try {
        if (!N.EigeneNummerGueltig() || ziel.empty()) return;
        const std::uint64_t jetzt = platform::tickCount64();
        if (const auto p = CCPingZeiten.find(ziel); p != CCPingZeiten.end()) {
            // A time ahead of the clock would block the target for an unknown while, so it is
            // dropped and the request goes on.
            if (p->second > jetzt)
                CCPingZeiten.erase(p);
            else if (jetzt - p->second < kPingSperre)
                return;
        }
        CCPingZeiten[ziel] = jetzt;
        // Restarts at 0 before the signed range ends; CCPingResp discards negative numbers.
        CCAnfrageNummer = CCAnfrageNummer >= 2147483646 ? 0 : CCAnfrageNummer + 1;
        // Holds back getCCGateway's repeat as well and lets RoutingTabelleChecken keep the answer
        // that arrives.
        CCAnfrageZeiten[ziel] = jetzt;
        const int z = N.SpielerNummerVon(ziel);
        if (z >= 0 && z != N.EigeneNummer) {
            if (!N.SendetNoch(z)) AnfrageSenden(z, ziel, jetzt);
            // The servers are asked even with a direct link, so that an indirect way is known too.
            RREQAnChatServer(ziel, jetzt);
            return;
        }
        const auto& e = N.Spielerinnen[static_cast<std::size_t>(N.EigeneNummer)];
        int gesendet = 0;
        // The first pass asks the suitable slots, the second the remaining ones. The limit is
        // tested only between the passes: with five copies counted the second is left out, with
        // four it runs and may send any number.
        for (int lauf = 1; lauf <= 2; ++lauf) {
            for (int k = 0; k < kSlots; ++k) {
                if (k == N.EigeneNummer) continue;
                const auto& sp = N.Spielerinnen[static_cast<std::size_t>(k)];
                if (sp.Name == ziel) {
                    // Its copy counts even when its link is down and nothing leaves.
                    if (lauf == 1) {
                        AnfrageSenden(k, ziel, jetzt);
                        ++gesendet;
                    }
                    continue;
                }
                // These slots are passed over in both passes, however few copies have gone out.
                if (!N.SlotVerbunden(k) || N.SendetNoch(k) || sp.ImTray || sp.Servermodus == 2 ||
                    sp.Ping > 500 || sp.MittelPing > 1000 || sp.CMarke)
                    continue;
                // Speed fails only if both values are high: an average of 120 with a current ping
                // of 60 is unsuitable, with 30 it is fine. In addition the player must be waiting
                // or sit at the own table; an empty own game number matches nobody.
                const bool geeignet = !(sp.MittelPing > 99 && sp.Ping > 49) &&
                                      (sp.Status == TStatus::Warten ||
                                       (!e.SpielNummer.empty() && e.SpielNummer == sp.SpielNummer));
                // Sends in exactly one of the two passes, depending on suitability.
                if (geeignet == (lauf == 1) && AnfrageSenden(k, ziel, jetzt)) ++gesendet;
            }
            if (lauf == 1 && gesendet > 4) return;
        }
        if (gesendet == 0) RREQAnChatServer(ziel, jetzt);
    } catch (...) {
        N.D.ExceptionProtokollieren("CCPing");
    }
}

void TCRouten::CCPingNow() {
    try {
        if (!Deferred() || CCPingAuftraege.empty()) return;
        // A copy, because the queue can be emptied by CCClear. The order is removed only after
        // CCPing returns, hence the second test for an empty queue.
        const std::string ziel = CCPingAuftraege.front();
        CCPing(ziel);
        if (!CCPingAuftraege.empty()) CCPingAuftraege.pop_front();
    } catch (...) {
        N.D.ExceptionProtokollieren("CCPingNow");
    }
}

// Renews a route in use by asking over its own gateways, the direct slot and the chat servers. The
// new number makes CCRoute replace the old route at the first answer. Unlike CCPing it has no 15 s
// block; getCCGateway spaces the orders.
void TCRouten::CCCheckGateway(const std::string& ziel, int relais1, int relais2, std::uint64_t tick) {
    try {
        if ((!TPeerNetz::IstGueltigeNummer(relais1) && !TPeerNetz::IstGueltigeNummer(relais2)) ||
            !N.EigeneNummerGueltig())
            return;
        RoutingTabelleChecken();
        CCAnfrageNummer = CCAnfrageNummer >= 2147483646 ? 0 : CCAnfrageNummer + 1;
        int zweite = -1;
        const int beste = N.Routen.ChatServerNummerExt(zweite, false, 0);
        std::vector<int> an;
        int kopien = 0;
        // The order is the priority. A slot named twice, such as a gateway that is also the best
        // server, gets one copy.
        for (int k : {N.SpielerNummerVon(ziel), relais1, relais2, beste, zweite}) {
            if (!TPeerNetz::IstGueltigeNummer(k) || k == N.EigeneNummer ||
                std::find(an.begin(), an.end(), k) != an.end())
                continue;
            // The second server is left out once the four places before it have each sent a copy.
            if (k == zweite && k != beste && kopien >= 4) continue;
            an.push_back(k);
            if (AnfrageSenden(k, ziel, tick)) ++kopien;
        }
    } catch (...) {
        N.D.ExceptionProtokollieren("CCCHeckGateway");
    }
}

void TCRouten::CCCheckGatewayNow() {
    try {
        if (!Deferred() || CCGatewayAuftraege.empty()) return;
        // Copied for the same reason as in CCPingNow. An order with an empty name is removed
        // without sending.
        const TGatewayAuftrag a = CCGatewayAuftraege.front();
        if (!a.Name.empty()) CCCheckGateway(a.Name, a.Relais1, a.Relais2, a.Tick);
        if (!CCGatewayAuftraege.empty()) CCGatewayAuftraege.pop_front();
    } catch (...) {
        N.D.ExceptionProtokollieren("CCCheckGatewayNow");
    }
}

// ---------------------------------------------------------------- answers

void TCRouten::CCPingResp(int s, const std::string& von, std::string rest) {
    try {
        if (!N.EigeneNummerGueltig() || von.empty()) return;
        const std::uint64_t jetzt = platform::tickCount64();
        // Three buckets of 5 s take turns. At tick 12000 the current one is 2 and bucket 0 is
        // emptied, ready for the next span. Arrivals thus stay known beyond their own span, and a
        // request whose copies straddle a boundary is still counted as one.
        const std::size_t b = static_cast<std::size_t>((jetzt % 15000) / 5000);
        RREQEingaenge[(b + 1) % 3].clear();
        const std::int32_t nummer = ZahlOder(NaechstesFeld(rest), -1);
        const std::string tick = NaechstesFeld(rest);
        // Needs a number that is not negative and a tick other than 0, since both are echoed in
        // the answer.
        if (nummer < 0 || ZahlOder(tick, 0) == 0) return;
        int ankuenfte = 0;
        bool gefunden = false;
        for (auto& eimer : RREQEingaenge) {
            const auto e = eimer.find(von);
            if (e == eimer.end()) continue;
            gefunden = true;
            // A higher number starts the count afresh: an entry with number 7 and two arrivals
            // becomes number 8 with one, and the next copy of 8 makes it two.
            const int bisher = e->second.Nummer < nummer ? 0 : e->second.Ankuenfte;
            e->second = {nummer, bisher + 1};
            ankuenfte = std::max(ankuenfte, bisher + 1);
        }
        if (!gefunden) {
            ankuenfte = 1;
            RREQEingaenge[b][von] = {nummer, 1};
        }
        // Two answers make two gateways; a third only on the requester's own link.
        if (ankuenfte > 3 || (ankuenfte == 3 && Name(s) != von)) return;
        const std::string ich = EigenerName();
        // Goes back over the slot the copy came in on, which makes that way the route. Number and
        // tick are returned as received; the arrival count tells the requester which gateway place
        // to fill.
        N.SendeBefehlAn(101, s,
                        ich + "&" + von + "&0&" + std::to_string(N.Routen.GetPakNum(ich, von)) + "&ROUTE&" +
                            std::to_string(nummer) + "&" + tick + "&" + std::to_string(ankuenfte) + "&" +
                            DrahtTick(jetzt));
    } catch (...) {
        N.D.ExceptionProtokollieren("CCPingResp");
    }
}

// Takes in a "ROUTE" answer: slot s, on which it arrived, becomes a gateway to von. The arrival
// count in the answer, not the order of arrival here, decides which of the two places it gets.
void TCRouten::CCRoute(int s, const std::string& von, std::string rest) {
    try {
        if (von.empty() || !TPeerNetz::IstGueltigeNummer(s)) return;
        const std::int32_t nummer = ZahlOder(NaechstesFeld(rest), -1);
        const std::int32_t tick32 = ZahlOder(NaechstesFeld(rest), 0);
        const std::int32_t ankunft = ZahlOder(NaechstesFeld(rest), -1);
        const std::int32_t antwortTick = ZahlOder(NaechstesFeld(rest), 0);
        // 0 stands for an unusable tick; such an answer still sets a gateway but gives no ping.
        const std::uint64_t tick = tick32 == 0 ? 0 : N.TickAusDraht(static_cast<std::uint32_t>(tick32));
        const std::uint64_t jetzt = platform::tickCount64();
        // The name is stored beside the slot so that Brauchbar can tell when the slot has changed
        // hands.
        const auto setze = [&](TCCRoute& r, int welches) {
            if (welches == 1) {
                r.Relais1 = s;
                r.Name1 = Name(s);
                r.Tick1 = antwortTick;
            } else {
                r.Relais2 = s;
                r.Name2 = Name(s);
                r.Tick2 = antwortTick;
            }
        };
        bool aufgefrischt = false;
        auto r = CCRouten.find(von);
        // Any other number, lower ones included, discards the whole route, so the two gateways
        // always stem from the same request.
        if (r != CCRouten.end() && r->second.Nummer != nummer) {
            CCRouten.erase(r);
            r = CCRouten.end();
        }
        if (r != CCRouten.end()) {
            // Without a count the first place is filled if free, otherwise the second. A count of
            // 3 changes no gateway and only renews the tick.
            if (ankunft == 1 || ankunft == 2)
                setze(r->second, ankunft);
            else if (ankunft == -1)
                setze(r->second, r->second.Relais1 < 0 ? 1 : 2);
            r->second.AnfrageTick = tick;
            aufgefrischt = true;
        } else if (ankunft == 1 || ankunft == -1 || ankunft == 2) {
            TCCRoute neu;
            neu.Nummer = nummer;
            neu.AnfrageTick = tick;
            // If the second answer overtakes the first, it goes to place 2 and leaves place 1 open
            // for the other.
            setze(neu, ankunft == 2 ? 2 : 1);
            CCRouten[von] = neu;
        }
        // An answer that refreshes an existing route does not change the ping, so a slower second
        // way cannot overwrite it. The tick is the own one sent back, so the difference is a round
        // trip by the own clock. Players with a direct slot are left out.
        if (!aufgefrischt && tick != 0 && tick <= jetzt && jetzt - tick > 0 && N.SpielerNummerVon(von) < 0) {
            const int c = GetCSpielerinNummer(von);
            if (c >= 0)
                CSpielerinnen[static_cast<std::size_t>(c)].RoutenPing = static_cast<std::int32_t>(
                    std::min<std::uint64_t>(jetzt - tick, static_cast<std::uint64_t>(kKeinPingWert)));
        }
        RoutingTabelleChecken();
    } catch (...) {
        N.D.ExceptionProtokollieren("CCRoute");
    }
}

// ---------------------------------------------------------------- clean-up

void TCRouten::RoutingTabelleChecken() {
    const std::uint64_t jetzt = platform::tickCount64();
    // Runs at most every 5 s, as it is called for each answer; a clock that has gone back does not
    // hold it up.
    if (jetzt >= CCRoutenGeprueft && jetzt - CCRoutenGeprueft < 5000) return;
    try {
        std::erase_if(CCRouten, [&](const auto& eintrag) {
            const TCCRoute& r = eintrag.second;
            // Without a usable tick the age is unknown, so such a route is kept until an answer
            // with another number or CCClear removes it.
            if (r.AnfrageTick == 0) return false;
            const auto a = CCAnfrageZeiten.find(eintrag.first);
            const std::uint64_t gefragt = a == CCAnfrageZeiten.end() ? 0 : a->second;
            // Expires on either of two ages: over 10 s since the last request, or over 60 s since
            // the request it answers. A target without a request time counts as asked at tick 0.
            return Abgelaufen(gefragt, jetzt, 10000) || Abgelaufen(r.AnfrageTick, jetzt, 60000);
        });
        // Must follow the removal of routes: a request time is kept as long as its route exists,
        // so times of routes just dropped can go in the same run.
        std::erase_if(CCAnfrageZeiten, [&](const auto& a) {
            return a.second <= jetzt && jetzt - a.second > 60000 && !CCRouten.count(a.first);
        });
    } catch (...) {
        N.D.ExceptionProtokollieren("RoutingTabelleChecken");
    }
    // After 60 s the 15 s block has long ended, so nothing is lost with these entries.
    std::erase_if(CCPingZeiten,
                  [&](const auto& p) { return p.second != 0 && Abgelaufen(p.second, jetzt, 60000); });
    CCRoutenGeprueft = jetzt;
}

void TCRouten::CCCleanup() {
    try {
        const common::TDateTime jetzt = N.D.ServerZeitGMT();
        // Counts in days and uses only the fraction. From 0.50 to 0.53 is 0.03 of a day, 43
        // minutes, and clears; 30.9 minutes is cut to 30 and does not. A clock set back slightly
        // gives nearly a whole day and clears too.
        double tage = jetzt - CCAufgeraeumt;
        tage -= static_cast<double>(static_cast<std::int64_t>(tage));
        if (tage < 0) tage += 1;
        if (static_cast<std::int64_t>(tage * 1440) > 30) {
            CCAufgeraeumt = jetzt;
            CCClear();
        }
    } catch (...) {
        N.D.ExceptionProtokollieren("CCCleanup");
    }
}

// Forgets everything learned about routes, with the open orders and blocks. The C players
// themselves and the request number stay.
void TCRouten::CCClear() {
    CCRouten.clear();
    CCAnfrageZeiten.clear();
    CCGatewayAuftraege.clear();
    CCPingAuftraege.clear();
    CCPingZeiten.clear();
    for (auto& e : RREQEingaenge) e.clear();
}

// ---------------------------------------------------------------- the C lists

namespace {

// A player's line of the short C list (command 104): name, status, game number, name shown, game
// type name. Slots and C entries carry the same fields.
template <class TEintrag>
std::string CKurzZeile(const TEintrag& x) {
    // Serves both as the text of command 104 and as input for the check code, so a change of field
    // or order alters both.
    return x.Name + "&" + std::to_string(static_cast<int>(x.Status)) + "&" + x.SpielNummer + "&" +
           BitFeld(x.Sichtbar) + "&" + x.SpielTypName + "&";
}

// A player's 13 fields of the C information ("C INFOS"): name, an empty field, personal number, an
// empty field, personal code, relay-server flag, connection trigger, tray, status, sequence,
// additional text, build, file exchange.
template <class TEintrag>
std::string CInfoZeile(const TEintrag& x) {
    // The number of fields must agree with the 13 that CInfosVerteilen announces in front of this
    // line.
    return x.Name + "&&" + std::to_string(x.PNum) + "&&" + x.PersCode + "&" + BitFeld(x.VServer) + "&" +
           BitFeld(x.VermittlungsFlag) + "&" + BitFeld(x.ImTray) + "&" +
           std::to_string(static_cast<int>(x.Status)) + "&" + std::to_string(x.Sequenz) + "&" + x.Zusatztext +
           "&" + std::to_string(x.Build) + "&" + std::to_string(x.P2PZustand) + "&";
}

}  // namespace

std::pair<std::string, std::string> TCRouten::CInfosPruefcodes() {
    if (!N.EigeneNummerGueltig()) return {};
    const std::string ich = EigenerName();
    std::vector<std::string> kurz, lang;
    std::set<std::string> genommen;
    const auto eintragen = [&](const auto& x) {
        // The first entry under a name wins. The slots are gone through first, so a direct link's
        // data takes precedence over the C entry of the same name.
        if (!genommen.insert(x.Name).second) return;
        kurz.push_back(CKurzZeile(x));
        lang.push_back(CInfoZeile(x));
    };
    for (int i = 0; i < kSlots; ++i) {
        const auto& sp = N.Spielerinnen[static_cast<std::size_t>(i)];
        if (i == N.EigeneNummer || sp.Name.empty() || !N.SlotVerbunden(i) || !sp.CMarke) continue;
        eintragen(sp);
    }
    for (const auto& c : CSpielerinnen)
        if (!c.Name.empty() && c.Name != ich) eintragen(c);
    return {common::PruefCode(common::Utf8ZuAnsi(ListenText(kurz))),
            common::PruefCode(common::Utf8ZuAnsi(ListenText(lang)))};
}

void TCRouten::CInfosVerteilen(int slot) {
    try {
        if (!TPeerNetz::IstGueltigeNummer(slot) || slot == N.EigeneNummer || !N.SlotVerbunden(slot)) return;
        const auto& sp = N.Spielerinnen[static_cast<std::size_t>(slot)];
        // A slot with no name yet, or a placeholder beginning with "?", is not announced.
        if (sp.Name.empty() || sp.Name[0] == '?') return;
        const std::string kurz = CKurzZeile(sp), info = "C INFOS&13&" + CInfoZeile(sp);
        for (int i = 0; i < kSlots; ++i)
            if (i != slot && i != N.EigeneNummer && N.SlotVerbunden(i) &&
                N.Spielerinnen[static_cast<std::size_t>(i)].CMarke) {
                N.SendeBefehlAn(104, i, kurz);
                N.SendeBefehlAn(98, i, info);
            }
    } catch (...) {
        N.D.ExceptionProtokollieren("CInfosVerteilen s=" + std::to_string(slot));
    }
}

void TCRouten::SendeCInfosAnChatServer() {
    if (!N.EigeneNummerGueltig() || !N.Spielerinnen[static_cast<std::size_t>(N.EigeneNummer)].CMarke) return;
    int zweite = -1;
    const int beste = N.Routen.ChatServerNummerExt(zweite, false, 0);
    const auto [kurz, lang] = CInfosPruefcodes();
    // Both codes go out joined without a separator, the short list's first, so the receiver has to
    // split them by length.
    if (beste >= 0) N.SendeBefehlAn(50, beste, common::AnsiZuUtf8(kurz + lang));
}

void TCRouten::EigeneCInfoSenden() {
    if (!N.EigeneNummerGueltig()) return;
    const auto& e = N.Spielerinnen[static_cast<std::size_t>(N.EigeneNummer)];
    if (!e.CMarke) return;
    int zweite = -1;
    const int beste = N.Routen.ChatServerNummerExt(zweite, false, 0);
    // The five fields stand in the order in which CInfoEintragen reads them.
    const std::string text = e.Name + "&" + std::to_string(static_cast<int>(e.Status)) + "&" + e.SpielNummer +
                             "&" + e.SpielTypName + "&" + std::to_string(e.Sequenz) + "&";
    for (const int r : {beste, zweite})
        if (r >= 0) N.SendeBefehlAn(47, r, text);
}

void TCRouten::CsMitMitVerbindenSenden() {
    if (!N.EigeneNummerGueltig()) return;
    const auto& e = N.Spielerinnen[static_cast<std::size_t>(N.EigeneNummer)];
    const int server = N.Routen.ChatServerNummer(false);
    if (server >= 0)
        N.SendeBefehlAn(98, server,
                        "CsMitMitVerbinden&" + e.Name + "&" + e.WanIP + "&" + e.LanIP + "&" + e.Port + "&" +
                            (N.D.WerteDatei().ReadBool("VServer", "ConnTrigger", false) ? "1" : "0"));
}

std::string TCRouten::SeheServerMD5(int& anzahl) {
    try {
        std::vector<std::string> namen;
        for (int i = 0; i < kSlots; ++i) {
            const auto& sp = N.Spielerinnen[static_cast<std::size_t>(i)];
            // Counts only directly linked players without CMarke; the own player is added below
            // under the same condition.
            if (i != N.EigeneNummer && N.SlotVerbunden(i) && !sp.CMarke &&
                (sp.Name.empty() || sp.Name[0] != '?'))
                namen.push_back(sp.Name);
        }
        if (N.EigeneNummerGueltig()) {
            const auto& e = N.Spielerinnen[static_cast<std::size_t>(N.EigeneNummer)];
            if (!e.CMarke) namen.push_back(e.Name);
            // Set only with a valid own number; otherwise the caller's value stays, so it should
            // be initialised before the call.
            anzahl = static_cast<int>(namen.size());
        }
        return common::PruefCode(common::Utf8ZuAnsi(ListenText(std::move(namen))));
    } catch (...) {
        N.D.ExceptionProtokollieren("SeheServerMD5");
        return {};
    }
}

// Whether each player known at the own table is linked directly. Four names including the own one
// settle it; below that, one C entry at this table without a direct link makes it false.
bool TCRouten::WirSehenAlle() {
    try {
        if (!N.EigeneNummerGueltig()) return false;
        const auto& e = N.Spielerinnen[static_cast<std::size_t>(N.EigeneNummer)];
        std::set<std::string> namen{e.Name};
        for (int i = 0; i < kSlots; ++i) {
            const auto& sp = N.Spielerinnen[static_cast<std::size_t>(i)];
            if (sp.SpielNummer == e.SpielNummer && !sp.Name.empty() && sp.Name != "?I" && N.SlotVerbunden(i))
                namen.insert(sp.Name);
        }
        if (namen.size() >= 4) return true;
        bool alle = true;
        // insert reports a name as new only if it is not linked: with the own player and two
        // others linked, a C entry for a fourth gives false, one for either of the two changes
        // nothing.
        for (const auto& c : CSpielerinnen)
            if (!c.Name.empty() && c.SpielNummer == e.SpielNummer && namen.insert(c.Name).second)
                alle = false;
        return alle;
    } catch (...) {
        N.D.ExceptionProtokollieren("WirSehenAlle");
        return false;
    }
}

void TCRouten::CAnzeigeSetzen(const std::string& name, const std::string& flag) {
    bool getroffen = false;
    for (auto& c : CSpielerinnen)
        if (!name.empty() && c.Name == name) {
            c.Sichtbar = flag == "1";
            getroffen = true;
        }
    // Rebuilding the online list is the community's (kvonline/community, OnlineListeAufbauen).
    (void)getroffen;
}

void TCRouten::CInfoEintragen(const std::string& text) {
    try {
        std::string rest = text;
        const std::string name = NaechstesFeld(rest);
        const int st = ZahlOder(NaechstesFeld(rest), -1);
        const std::string spielNummer = NaechstesFeld(rest);
        const std::string typName = NaechstesFeld(rest);
        const std::int32_t sequenz = ZahlOder(NaechstesFeld(rest), -1);
        // The range test has to precede the cast to TStatus below. News about the own player is
        // ignored, as the own slot holds that state.
        if (name.empty() || name == EigenerName() || st < 0 || st > static_cast<int>(TStatus::Arg4)) return;
        const TStatus status = static_cast<TStatus>(st);
        int n = GetCSpielerinNummer(name);
        // An unknown player takes the first free entry; with the list full the news is dropped.
        if (n < 0) n = GetCSpielerinNummer({}, true);
        if (n < 0) return;
        auto& c = CSpielerinnen[static_cast<std::size_t>(n)];
        // Drops news that was overtaken on its way: with 12 stored, 11 is ignored, while 12 and
        // above are taken. The name test exempts an entry just taken from the free ones.
        if (c.Name == name && c.Sequenz > sequenz) return;
        // A changed status redraws the table view at its next refresh (kvonline/lobby, SpielfeldListZeit).
        c.Name = name;
        c.Status = status;
        c.SpielNummer = spielNummer;
        c.SpielTypName = typName;
        c.Sequenz = sequenz;
        c.AktualisiertTick = platform::tickCount64();
        N.D.CServerStatusAenderung(name, status, spielNummer);
        const int d = N.SpielerNummerVon(name);
        if (d >= 0 && N.SlotVerbunden(d)) {
            // Linked directly: the slot keeps the table state, the C entry goes.
            auto& sp = N.Spielerinnen[static_cast<std::size_t>(d)];
            // Stricter than for the C entry: an equal sequence leaves the slot as it is.
            if (sp.Sequenz < sequenz) {
                N.SetzeStatusVon(d, status, 48);
                sp.SpielNummer = spielNummer;
                sp.SpielTypName = typName;
            }
            // Done even if the slot was already newer, so the player is not kept in both lists.
            CSpielerinInitialisieren(n);
        }
        // Otherwise leaving a C table the own player may no longer sit at (kvonline/lobby,
        // AutoVerlassenC), the seen-players list (kvonline/community, SpielerListeErgaenzen) and
        // the removal of double C entries (kvonline/peer C routing, CSpielerinPruefen) follow.
    } catch (...) {
        N.D.ExceptionProtokollieren("CInfoEintragen");
    }
}

}  // namespace kvonline::peer
