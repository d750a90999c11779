/*
 * Plays two TCP services on one thread: Laufen polls the wake pipe, both listeners and the open
 * connections, and in each turn accepts, reads, writes, handles what has arrived and drops
 * finished connections. Input gathers in a connection's `ein` until AuftragBearbeiten or
 * InfoBearbeiten finds something whole there; answers wait in `aus` until the socket takes them.
 * Control calls come from another thread, so the member map, the one-time test switches, the
 * counters and the list of new connections are shared under FMutex, while a connection the loop
 * has taken over belongs to its thread alone.
 */
#include "tests/kvonline/standin/raumserver_standin.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <memory>
#include <set>
#include <sstream>

namespace kvonline::standin {

namespace {

using Uhr = std::chrono::steady_clock;

// A job is whole once it ends with its number and nothing more came for this long.
constexpr auto kAuftragsRuhe = std::chrono::milliseconds(20);
// What the endless answer sends at most before it gives up.
constexpr std::size_t kEndlosGrenze = 64u << 20;

// Binds to port 0 so that the system picks a free one, then reads the choice back with
// getsockname. On failure it returns -1 and leaves `port` as it was. The listener must be
// non-blocking because Annehmen accepts until nothing is left.
int Lauschen(int& port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int eins = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &eins, sizeof eins);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd, 64) != 0) {
        close(fd);
        return -1;
    }
    socklen_t l = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &l);
    port = ntohs(a.sin_port);
    return fd;
}

// The room server's frame: the length in five digits, the text.
std::string Rahmen(const std::string& text) {
    // Pads with zeros on the left: "HELLO" becomes "00005HELLO".
    char laenge[8];
    std::snprintf(laenge, sizeof laenge, "%05zu", text.size());
    return laenge + text;
}

// The info channel's frame: the word's length in 3 characters, the data's in 6, both left-aligned.
std::string InfoRahmen(const std::string& wort, const std::string& daten) {
    // "READY" with "TEST" becomes "5", two blanks, "4", five blanks, then "READYTEST"; the head is
    // 9 characters for lengths that fit their fields.
    std::string w = std::to_string(wort.size()), d = std::to_string(daten.size());
    w.resize(3, ' ');
    d.resize(6, ' ');
    return w + d + wort + daten;
}

std::map<std::string, std::string> Items(const std::string& text) {
    std::map<std::string, std::string> items;
    std::istringstream ein(text);
    for (std::string item; std::getline(ein, item, '&');) {
        const std::size_t p = item.find('=');
        // The first of two equal keys wins, since try_emplace leaves an existing entry alone. An
        // item without '=' becomes a key with an empty value, and a second '=' stays part of the
        // value.
        items.try_emplace(item.substr(0, p), p == std::string::npos ? std::string() : item.substr(p + 1));
    }
    return items;
}

// "&JOBID=" and digits at the end.
bool AuftragGanz(const std::string& text) {
    const std::size_t p = text.rfind("&JOBID=");
    // 7 is the length of "&JOBID="; at least one digit must follow it.
    if (p == std::string::npos || p + 7 == text.size()) return false;
    return std::all_of(text.begin() + static_cast<long>(p) + 7, text.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

std::string Getrimmt(const std::string& t) {
    const std::size_t a = t.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : t.substr(a, t.find_last_not_of(' ') + 1 - a);
}

// At most 9 digits, so the std::stoul in InfoBearbeiten can neither throw nor overflow on a text
// that passes here.
bool NurZiffern(const std::string& t) {
    return !t.empty() && t.size() < 10 &&
           std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// State of one client. It does not close its descriptor itself; Laufen does that when it removes
// the connection or ends.
struct TRaumServerStandin::TVerbindung {
    int fd = -1;
    bool info = false;
    bool stumm = false;
    bool endlos = false;
    bool probeDa = false;
    bool ende = false;
    std::string ein;
    std::deque<std::string> aus;  // each entry one write
    std::size_t endlosGesendet = 0;
    // Time of the last bytes received; the quiet time before a job counts as whole is measured
    // from here.
    Uhr::time_point zuletzt = Uhr::now();
};

TRaumServerStandin::TRaumServerStandin() {
    FListener = Lauschen(FPort);
    FInfoListener = Lauschen(FInfoPort);
    if (pipe2(FWecker, O_CLOEXEC | O_NONBLOCK) != 0) FWecker[0] = FWecker[1] = -1;
    // Started last, so the ports and descriptors are set before the thread runs and can be read
    // without the lock.
    FFaden = std::thread([this] { Laufen(); });
}

TRaumServerStandin::~TRaumServerStandin() {
    FEnde = true;
    // Wakes the poll at once; without the pipe the loop would see FEnde only when its timeout runs
    // out. The descriptors may be closed only after the join, because the loop uses them until
    // then.
    if (FWecker[1] >= 0) (void)!write(FWecker[1], "x", 1);
    FFaden.join();
    for (int fd : {FListener, FInfoListener, FWecker[0], FWecker[1]})
        if (fd >= 0) close(fd);
}

void TRaumServerStandin::MitgliedEintragen(const std::string& name, const std::string& raum,
                                           const std::string& ip, const std::string& lanIp,
                                           const std::string& port) {
    std::lock_guard<std::mutex> l(FMutex);
    FMitglieder[name] = {raum, ip, lanIp, port};
}

std::string TRaumServerStandin::Steuern(const std::string& zeile) {
    std::istringstream ein(zeile);
    std::string teil, befehl, wert;
    ein >> teil >> befehl;
    // Takes the rest of the line, so a room or member name may contain blanks.
    std::getline(ein >> std::ws, wert);
    std::lock_guard<std::mutex> l(FMutex);
    if (teil == "raum") {
        if (befehl == "schweigen") {
            // No number means 1; a negative number or text that is no number gives 0, which
            // switches the silence off.
            FSchweigen = wert.empty() ? 1 : std::max(0, std::atoi(wert.c_str()));
            return "OK schweigen " + std::to_string(FSchweigen);
        }
        if (befehl == "zweiframes") return FZweiFrames = true, "OK zweiframes";
        if (befehl == "badlaenge") return FBadLaenge = true, "OK badlaenge";
        if (befehl == "langelaenge") return FLangeLaenge = true, "OK langelaenge";
        if (befehl == "endlos") return FEndlos = true, "OK endlos";
        if (befehl == "mitglieder") {
            std::string namen;
            for (const auto& [name, m] : FMitglieder)
                if (m.Raum == wert) namen += " " + name;
            return "OK" + namen;
        }
        if (befehl == "mitglied") {
            std::istringstream felder(wert);
            std::string name, ip, lanIp, port, raum;
            felder >> name >> ip >> lanIp >> port;
            // The room comes last because it may contain blanks. If it is empty, at least one
            // field was missing and nothing is entered.
            std::getline(felder >> std::ws, raum);
            if (raum.empty()) return "FEHLER raum mitglied <name> <ip> <lan ip> <port> <room>";
            FMitglieder[name] = {raum, ip, lanIp, port};
            return "OK";
        }
        if (befehl == "austragen") return FMitglieder.erase(wert) ? "OK" : "FEHLER kein Mitglied " + wert;
        if (befehl == "auftraege") return "OK " + std::to_string(FAuftraege);
        if (befehl == "letzter") return "OK " + FLetzter;
        if (befehl == "verbindungen") return "OK " + std::to_string(FVerbindungen);
    } else if (teil == "info") {
        if (befehl == "liste") return "OK " + FInfoListe;
        if (befehl == "verbindungen") return "OK " + std::to_string(FInfoVerbindungen);
    }
    return "FEHLER unbekannt: " + zeile;
}

void TRaumServerStandin::Laufen() {
    std::vector<std::unique_ptr<TVerbindung>> verbindungen;
    while (!FEnde) {
        // Built anew each turn: places 0 to 2 are fixed, and connection i sits at i + 3. poll
        // skips negative descriptors, so a listener or pipe that failed to open does no harm here.
        std::vector<pollfd> fds = {
            {FWecker[0], POLLIN, 0}, {FListener, POLLIN, 0}, {FInfoListener, POLLIN, 0}};
        bool wartet = false;
        for (const auto& v : verbindungen) {
            const bool schreiben = !v->aus.empty() || v->endlos;
            fds.push_back({v->fd, static_cast<short>(POLLIN | (schreiben ? POLLOUT : 0)), 0});
            // A job becomes whole by silence, which raises no event. While unhandled input waits,
            // poll therefore returns after 5 ms instead of 200, so that the 20 ms of quiet are
            // noticed soon.
            wartet = wartet || (!v->info && !v->stumm && !v->ein.empty());
        }
        if (poll(fds.data(), fds.size(), wartet ? 5 : 200) < 0) continue;
        if (fds[0].revents & POLLIN) {
            char b[64];
            while (read(FWecker[0], b, sizeof b) > 0) {
            }
        }
        if (fds[1].revents & POLLIN) Annehmen(FListener, false);
        if (fds[2].revents & POLLIN) Annehmen(FInfoListener, true);
        // Annehmen puts new connections into FNeu and not into this vector, so the places still
        // match those in `fds`; the newcomers join at the end of the turn.
        for (std::size_t i = 0; i < verbindungen.size() && i + 3 < fds.size(); ++i) {
            TVerbindung& v = *verbindungen[i];
            const short r = fds[i + 3].revents;
            if ((r & (POLLIN | POLLHUP | POLLERR)) && !Lesen(v)) v.ende = true;
            if (!v.ende && (r & POLLOUT) && !Schreiben(v)) v.ende = true;
        }
        // Runs for every connection, not just those with events, because the quiet time may have
        // run out without one. A connection already marked as ended gets no more handling, even if
        // input is left.
        for (auto& v : verbindungen) {
            if (v->ende) continue;
            if (v->info)
                InfoBearbeiten(*v);
            else if (!v->stumm && AuftragGanz(v->ein) && Uhr::now() - v->zuletzt >= kAuftragsRuhe)
                AuftragBearbeiten(*v);
        }
        std::erase_if(verbindungen, [](const auto& v) {
            if (v->ende) close(v->fd);
            return v->ende;
        });
        // New connections from Annehmen.
        std::lock_guard<std::mutex> l(FMutex);
        for (auto& n : FNeu) verbindungen.push_back(std::move(n));
        FNeu.clear();
    }
    for (auto& v : verbindungen) close(v->fd);
    std::lock_guard<std::mutex> l(FMutex);
    for (auto& n : FNeu) close(n->fd);
    FNeu.clear();
}

void TRaumServerStandin::Annehmen(int listener, bool info) {
    for (;;) {
        // Accepts until the queue is empty; the error that then comes back ends the loop.
        const int fd = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        const int eins = 1;
        // Without this the system could hold back small writes and merge them, and separate frames
        // would not leave promptly.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &eins, sizeof eins);
        auto v = std::make_unique<TVerbindung>();
        v->fd = fd;
        v->info = info;
        std::lock_guard<std::mutex> l(FMutex);
        if (info) {
            ++FInfoVerbindungen;
        } else {
            ++FVerbindungen;
            // Silence goes first: a silent connection uses up one of the count and leaves a
            // pending bad greeting for the next connection that is greeted.
            if (FSchweigen > 0) {
                --FSchweigen;
                v->stumm = true;
            } else if (FBadLaenge) {
                FBadLaenge = false;
                v->aus.push_back("xy5  HELLO");
            } else {
                v->aus.push_back(Rahmen("HELLO"));
            }
        }
        FNeu.push_back(std::move(v));
    }
}

// Reads until the socket is empty and returns true then; false means the other side closed or an
// error came. Input of a silent connection is read and thrown away, so its sender does not stall.
bool TRaumServerStandin::Lesen(TVerbindung& v) {
    char puffer[16384];
    for (;;) {
        const ssize_t n = recv(v.fd, puffer, sizeof puffer, 0);
        if (n > 0) {
            if (!v.stumm) v.ein.append(puffer, static_cast<std::size_t>(n));
            v.zuletzt = Uhr::now();
            continue;
        }
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

bool TRaumServerStandin::Schreiben(TVerbindung& v) {
    // Refills only when the queue is empty, so the announced length goes out before the filler.
    // The limit of 64 MiB allows 1024 blocks of 65536 bytes.
    if (v.aus.empty() && v.endlos && v.endlosGesendet < kEndlosGrenze) {
        v.aus.push_back(std::string(65536, 'x'));
        v.endlosGesendet += 65536;
    }
    while (!v.aus.empty()) {
        std::string& a = v.aus.front();
        // MSG_NOSIGNAL turns a write to a closed connection into an error return, which ends this
        // connection instead of raising SIGPIPE.
        const ssize_t n = send(v.fd, a.data(), a.size(), MSG_NOSIGNAL);
        if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK;
        a.erase(0, static_cast<std::size_t>(n));
        // After a partial write the rest stays at the front and goes out in a later turn, before
        // any newer entry.
        if (!a.empty()) return true;
        v.aus.pop_front();
        // One write a turn: two entries are two writes.
        return true;
    }
    return true;
}

// The caller must hold FMutex: the map is read here without locking, and the pointers lead into
// its entries. A room "A" with one member gives
// "_RAUM_&RAUM=A&ANZ=1&IP1=...&LANIP1=...&PORT1=...&". Numbers start at 1 in each room and follow
// the order of the names, which are not sent themselves.
std::string TRaumServerStandin::RaumDaten(const std::string& jobId) {
    std::map<std::string, std::vector<const TMitglied*>> raeume;
    for (const auto& [name, m] : FMitglieder) raeume[m.Raum].push_back(&m);
    std::string text = "JOB=RAUMDATEN&JOBID=" + jobId + "&";
    for (const auto& [raum, mitglieder] : raeume) {
        text += "_RAUM_&RAUM=" + raum + "&ANZ=" + std::to_string(mitglieder.size()) + "&";
        for (std::size_t k = 0; k < mitglieder.size(); ++k) {
            const std::string n = std::to_string(k + 1);
            text += "IP" + n + "=" + mitglieder[k]->IP + "&LANIP" + n + "=" + mitglieder[k]->LanIP + "&PORT" +
                    n + "=" + mitglieder[k]->Port + "&";
        }
    }
    return text;
}

void TRaumServerStandin::AuftragBearbeiten(TVerbindung& v) {
    const std::string auftrag = std::move(v.ein);
    // A moved-from string has no specified content; clearing it keeps the old job from being taken
    // again. The connection stays open and can bring another job.
    v.ein.clear();
    auto items = Items(auftrag);
    const std::string id = items["JOBID"], job = items["JOB"];
    std::lock_guard<std::mutex> l(FMutex);
    ++FAuftraege;
    FLetzter = auftrag;
    // Both faulty answers are used up by one job and return before it takes effect: it is counted
    // and kept as the last one, but the members stay unchanged.
    if (FLangeLaenge) {
        FLangeLaenge = false;
        v.aus.push_back("99999JOB=BYE&JOBID=" + id);
        return;
    }
    if (FEndlos) {
        FEndlos = false;
        v.aus.push_back("99999");
        v.endlos = true;
        return;
    }
    std::vector<std::string> rahmen;
    if (job == "LOGON") {
        // The name is the key, so a member is in one room at a time and a new log-on replaces his
        // old entry. Missing items become empty strings.
        FMitglieder[items["NAME"]] = {items["RAUM"], items["IP"], items["LANIP"], items["PORT"]};
    } else if (job == "LOGOFF") {
        FMitglieder.erase(items["NAME"]);
    } else if (job == "SERVERLISTE") {
        const int n = std::atoi(items["ANZ"].c_str());
        // Entries are numbered from 1, as in NAM1, IP1, LANIP1 and PORT1, and all go into the one
        // RAUM. The bound of 1000 keeps a huge ANZ from running on; entries without a name are
        // skipped.
        for (int k = 1; k <= n && k <= 1000; ++k) {
            const std::string i = std::to_string(k);
            if (!items["NAM" + i].empty())
                FMitglieder[items["NAM" + i]] = {items["RAUM"], items["IP" + i], items["LANIP" + i],
                                                 items["PORT" + i]};
        }
    } else if (job == "GETRAUMDATEN") {
        rahmen.push_back(RaumDaten(id));
    }
    // GETRAUMDATEN already has two frames with its BYE; other jobs get a WARTE frame in front to
    // make two.
    if (FZweiFrames && rahmen.empty()) rahmen.push_back("JOB=WARTE&JOBID=" + id);
    rahmen.push_back("JOB=BYE&JOBID=" + id);
    if (FZweiFrames) {
        FZweiFrames = false;
        // Schreiben sends each queue entry separately, so two frames share one write only when
        // joined into one entry.
        std::string eins;
        for (const auto& r : rahmen) eins += Rahmen(r);
        v.aus.push_back(eins);
    } else {
        for (const auto& r : rahmen) v.aus.push_back(Rahmen(r));
    }
}

void TRaumServerStandin::InfoBearbeiten(TVerbindung& v) {
    static const std::string probe = "TAVOLINA ONLINE INFOSOCK";
    // The probe comes bare, without a frame. A partial one waits as long as it matches so far; the
    // first wrong character ends the connection. What follows the probe in the same read stays for
    // the loop below.
    if (!v.probeDa) {
        if (v.ein.size() < probe.size()) {
            if (probe.compare(0, v.ein.size(), v.ein) != 0) v.ende = true;
            return;
        }
        if (v.ein.compare(0, probe.size(), probe) != 0) {
            v.ende = true;
            return;
        }
        v.ein.erase(0, probe.size());
        v.probeDa = true;
        v.aus.push_back(InfoRahmen("READY", "TEST"));
    }
    // 9 is the head, 3 + 6 characters. For "LISTEDERLEUTE" with 20 characters of data the frame is
    // whole at 9 + 13 + 20 = 42; until then it stays in `ein` untouched. Several frames may be
    // handled in one call.
    while (v.ein.size() >= 9) {
        const std::string w = Getrimmt(v.ein.substr(0, 3)), d = Getrimmt(v.ein.substr(3, 6));
        if (!NurZiffern(w) || !NurZiffern(d)) {
            v.ende = true;
            return;
        }
        const std::size_t wl = std::stoul(w), dl = std::stoul(d);
        if (v.ein.size() < 9 + wl + dl) return;
        const std::string wort = v.ein.substr(9, wl), daten = v.ein.substr(9 + wl, dl);
        v.ein.erase(0, 9 + wl + dl);
        if (wort == "LISTEDERLEUTE") {
            {
                // Steuern reads the list from another thread; the lock covers just this
                // assignment, as the connection itself is not shared.
                std::lock_guard<std::mutex> l(FMutex);
                FInfoListe = daten;
            }
            v.aus.push_back(InfoRahmen("BYE BYE", ""));
        } else if (wort == "BYE BYE") {
            v.ende = true;
            return;
        }
    }
}

}  // namespace kvonline::standin
