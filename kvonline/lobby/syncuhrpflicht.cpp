/*
 * Posts the room's member list in turn among the clients, so that normally one of them does it.
 * IPListeMelden must be called again and again: one call elects this client through Gewaehlt and
 * only announces it, and a call at least a minute later posts through Posten. In between,
 * PosterAngekuendigt lets a better candidate take over, and AndererHatGepostet ends the election.
 * All of them work on the IPListenPoster fields and on the time of the last posting.
 */
#include "kvonline/lobby/syncuhrpflicht.h"

#include <algorithm>
#include <cmath>

#include "kvonline/peer/felder.h"
#include "platform/clock.h"

namespace kvonline::lobby {

namespace {

// TDateTime counts in days, so spans in seconds are turned into fractions of a day.
constexpr double kSekunde = 1.0 / 86400.0;
// A poster's announcement counts this long, and 15 s more before another may take over.
constexpr double kAnkuendigung = 60 * kSekunde;
constexpr double kNachfrist = 15 * kSekunde;
constexpr std::int64_t kWarteMs = 900000;
// Mean pings this large mean "none".
constexpr std::int32_t kPingGrenze = 1073741;

}  // namespace

bool IPListeFaellig(std::int64_t warteMs, std::int32_t eigenerPing, std::int32_t bestePing, int leute) {
    if (warteMs <= kWarteMs || eigenerPing >= kPingGrenze || bestePing >= kPingGrenze) return false;
    // With an own ping of 80 and a best ping of 50 the client is due after more than 900000 + 30 *
    // 2000 = 960000 ms; the best one after more than 900000. Alone in the room nobody is due.
    return kWarteMs + (static_cast<std::int64_t>(eigenerPing) - bestePing) * 2000 < warteMs && leute >= 2;
}

bool IPListenPosterErsetzen(const std::string& poster, std::int32_t posterPing, bool posterAbgelaufen,
                            const std::string& name, std::int32_t ping) {
    // At equal pings the smaller name wins, so clients that announce together settle on the same
    // poster whatever the order of arrival. The same poster announcing again with an unchanged
    // ping does not extend its time.
    return poster.empty() || posterAbgelaufen || ping < posterPing || (ping == posterPing && name < poster);
}

TIPListenPflicht::TIPListenPflicht(peer::TNetzDienste& dienste, peer::TPeerNetz& netz, TRaeume& raeume,
                                   TRaumServer& raumServer, TRaumServerDienste& lobby)
    : D(dienste), N(netz), R(raeume), RS(raumServer), L(lobby) {}

void TIPListenPflicht::Zuruecksetzen() {
    D.ProtokollZeile(0, "IPListe posten - Reset");
    IPListenPoster.clear();
    IPListenPosterBis = 0;
    IPListenPosterPing = peer::kKeinPingWert;
    IPListeGepostetUm = 0;
    IPListeVersuch = 0;
    IPListeFruehestens = 0;
}

void TIPListenPflicht::PosterAngekuendigt(const std::string& name, const std::string& ping) {
    const common::TDateTime jetzt = D.ServerZeitGMT();
    const std::int32_t p = peer::ZahlOder(ping, peer::kKeinPingWert);
    if (!IPListenPosterErsetzen(IPListenPoster, IPListenPosterPing, jetzt > IPListenPosterBis + kNachfrist,
                                name, p))
        return;
    IPListenPoster = name;
    IPListenPosterPing = p;
    IPListenPosterBis = jetzt + kAnkuendigung;
}

void TIPListenPflicht::AndererHatGepostet() {
    // This also drops an own announcement still waiting for its minute, so Gewaehlt no longer sees
    // this client as elected and the wait starts from the new posting.
    IPListenPoster.clear();
    IPListeGepostetUm = D.ServerZeitGMT();
}

// Steps 2 and 3: this client may post (it was elected, or it is due by its mean ping).
bool TIPListenPflicht::Gewaehlt(common::TDateTime jetzt, std::uint64_t tick) {
    const peer::TSpielerin& e = N.Spielerinnen[static_cast<std::size_t>(N.EigeneNummer)];
    // The elected client skips the checks below once its minute is over. Before that, its own
    // running announcement makes the next condition return false.
    if (IPListenPoster == e.Name && jetzt >= IPListenPosterBis) return true;
    // A posting time in the future or a day old is not used, as the synchronised clock can be
    // moved; the wait is then measured by the tick count since IPListeZeit.
    const bool gepostetHeute =
        IPListeGepostetUm != 0 && IPListeGepostetUm <= jetzt && jetzt - IPListeGepostetUm < 1;
    // The min keeps the unsigned differences from wrapping: a later stored tick gives 0 and so
    // "too early". A client takes part 16 minutes after its log-in at the earliest and tries at
    // most every 5 s.
    if (e.CMarke || (!IPListenPoster.empty() && jetzt <= IPListenPosterBis + kNachfrist) ||
        tick - std::min(tick, N.LoginTick) < 960000 || jetzt < IPListeFruehestens ||
        tick - std::min(tick, IPListeVersuch) < 5000 ||
        (gepostetHeute && std::llround((jetzt - IPListeGepostetUm) * 86400000.0) / 60000 < 15))
        return false;
    IPListeVersuch = tick;
    const std::int64_t warte = gepostetHeute
                                   ? static_cast<std::int64_t>((jetzt - IPListeGepostetUm) * 86400000.0)
                                   : static_cast<std::int64_t>(tick - std::min(tick, N.IPListeZeit));
    // The best mean ping of the waiting players and the own; 0 ms (a LAN) is a ping like any other.
    std::int32_t beste = peer::kKeinPingWert;
    for (int i = 0; i < peer::kSlots; ++i) {
        const peer::TSpielerin& s = N.Spielerinnen[static_cast<std::size_t>(i)];
        if (i != N.EigeneNummer && N.SlotVerbunden(i) && !s.CMarke && s.Status == peer::TStatus::Warten &&
            s.MittelPing >= 0)
            beste = std::min(beste, s.MittelPing);
    }
    if (e.MittelPing >= 0) beste = std::min(beste, e.MittelPing);
    return IPListeFaellig(warte, e.MittelPing, beste, R.AnzahlLeute());
}

void TIPListenPflicht::IPListeMelden(bool sofort, bool wartendeZuerst) {
    if (IPListeLaeuft || !D.IstOnline() || !N.EigeneNummerGueltig()) return;
    IPListeLaeuft = true;
    try {
        const common::TDateTime jetzt = D.ServerZeitGMT();
        const std::uint64_t tick = platform::tickCount64();
        const peer::TSpielerin& e = N.Spielerinnen[static_cast<std::size_t>(N.EigeneNummer)];
        bool posten = sofort;
        if (sofort) {
            // A forced posting takes the start-room branch of Posten, which also goes to the web
            // servers.
            R.ImStartRaum = true;
        } else if (Gewaehlt(jetzt, tick)) {
            if (!IPListenPoster.empty() && IPListenPoster != e.Name && jetzt > IPListenPosterBis + kNachfrist)
                IPListenPoster.clear();
            // The announcement is all that happens in this call; `posten` stays false so that
            // others have the minute to outbid it.
            if (IPListenPoster.empty()) {
                IPListenPosterBis = jetzt + kAnkuendigung;
                IPListenPosterPing = e.MittelPing;
                IPListenPoster = e.Name;
                N.GlobalSendeBefehl(98,
                                    "WERDE IP LISTEN POSTEN&" + e.Name + "&" + std::to_string(e.MittelPing));
            } else {
                posten = IPListenPoster == e.Name && jetzt >= IPListenPosterBis;
            }
        }
        if (posten) Posten(wartendeZuerst, jetzt, tick);
    } catch (...) {
        D.ExceptionProtokollieren("IPListeMelden");
    }
    IPListeLaeuft = false;
}

void TIPListenPflicht::Posten(bool wartendeZuerst, common::TDateTime jetzt, std::uint64_t tick) {
    IPListenPoster.clear();
    // Set before the result is known: even after a failed posting this client is not elected again
    // for 14 min 54 s.
    IPListeFruehestens = jetzt + 894 * kSekunde;
    if (R.ImStartRaum) {
        N.GlobalSendeBefehl(90, "");
        bool ok = L.IPListePosten(false, "", wartendeZuerst);
        // The call stands left of the `||` so that it runs even when an earlier posting succeeded;
        // the other way round it would be skipped.
        ok = L.IPListePosten(true, D.MeldungsText(182), wartendeZuerst) || ok;
        ok = L.IPListePosten(true, D.MeldungsText(210), wartendeZuerst) || ok;
        if (ok) {
            N.IPListeZeit = tick;
            D.ProtokollZeile(0, "Anzahl Server online : " + std::to_string(N.AnzahlPCsOhneC()));
            IPListeGepostetUm = jetzt;
            RS.RaumServerListeSenden();
        }
    } else {
        N.IPListeZeit = tick;
        N.GlobalSendeBefehl(90, "");
        IPListeGepostetUm = jetzt;
        RS.RaumServerListeSenden();
    }
    const peer::TSpielerin& e = N.Spielerinnen[static_cast<std::size_t>(N.EigeneNummer)];
    D.ProtokollZeile(0, "Uhr eventuell neu einstellen. (IPListeMelden) sync=" + std::to_string(e.ZeitGuete) +
                            "ms" + " PC ungenau=" + std::to_string(D.UhrAbweichung()) + "ms");
    D.UhrSynchronisieren();
}

}  // namespace kvonline::lobby
