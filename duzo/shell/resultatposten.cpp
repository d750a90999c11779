/*
 * Turns game starts and results into form bodies, stores them in queue files and posts those files
 * from a worker thread. The announcement has to come before the result report, which reuses the
 * tournament number and connection flags saved there. FLaeuft decides which file a new pair goes
 * to, so that the worker has the queue file to itself. The worker sends its texts and settings
 * back as jobs in FAusgang, which the message window runs; FSperre guards that list and the
 * pointer to the worker's HTTP client.
 */
#include "duzo/shell/resultatposten.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/ansitext.h"
#include "common/inidatei.h"
#include "common/md5.h"
#include "duzo/shell/shelldienste.h"
#include "platform/http.h"

namespace duzo::shell {

namespace fs = std::filesystem;

namespace {

// In bytes. A queue file above this size is deleted unsent; one of exactly 20000 bytes is still
// posted.
constexpr std::uintmax_t kQueueMax = 20000;
// Serves twice: as the timeout of one post and as the time after which a run starts no further
// pair for the same server.
constexpr int kPostenMs = 20000;
const char* const kPfadStart = "/cgi-bin/kvckvt/kvckvt.exe";
const char* const kPfadResultat = "/cgi-bin/kvckvt/kvckvtres.exe";

std::string ZeilenText(const std::vector<std::string>& z) {
    std::string t;
    for (const auto& zeile : z) t += zeile + "\r\n";
    return t;
}

// A missing or unreadable file counts as 0 bytes, so it never trips the size limit.
std::uintmax_t Groesse(const std::string& datei) {
    std::error_code ec;
    const auto n = fs::file_size(datei, ec);
    return ec ? 0 : n;
}

bool Da(const std::string& datei) {
    std::error_code ec;
    return fs::exists(datei, ec);
}

}  // namespace

// Binary mode leaves the carriage returns in, so they are removed here by hand. A closing line end
// adds no empty line: "URL=a\r\nARG=b\r\n" gives exactly two entries.
std::vector<std::string> AnsiZeilen(const std::string& datei) {
    std::vector<std::string> z;
    std::ifstream ein(datei, std::ios::binary);
    for (std::string zeile; std::getline(ein, zeile);) {
        if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
        z.push_back(common::AnsiZuUtf8(zeile));
    }
    return z;
}

// False has two forms. When the request did not complete, `fehler` has the reason and `antwort`
// one "Failed : " line. When a reply came but its first line is something else, `fehler` stays
// empty and `antwort` holds that reply.
bool HttpPosten(platform::HttpClient& client, int timeoutMs, const std::string& body, const std::string& url,
                std::vector<std::string>& antwort, std::string& fehler) {
    antwort.clear();
    fehler.clear();
    platform::HttpRequest r;
    r.url = url;
    r.post = true;
    r.body = body;
    r.timeoutMs = timeoutMs;
    const platform::HttpResponse a = client.run(r);
    if (!a.completed) {
        fehler = a.reason;
        antwort.push_back("Failed : " + a.reason);
        return false;
    }
    std::istringstream zeilen(common::AnsiZuUtf8(a.body));
    for (std::string z; std::getline(zeilen, z);) {
        if (!z.empty() && z.back() == '\r') z.pop_back();
        antwort.push_back(z);
    }
    return !antwort.empty() && (antwort[0] == "OK" || antwort[0] == "ERROR");
}

TResultatPosten::TResultatPosten(std::string datenVerzeichnis, TNachpostenUmgebung& umgebung)
    : FDaten(std::move(datenVerzeichnis)), FUmgebung(umgebung) {
    // The thread's texts and settings reach the GUI thread as messages to this window.
    FFenster = platform::RegisterWindow([this](std::uint32_t, platform::WPARAM, platform::LPARAM) {
        std::vector<std::function<void()>> arbeit;
        {
            // The list is swapped out under the lock and run after it is released, so a job may
            // itself call AnGui or Abbrechen without a deadlock. One message drains the whole
            // list; later messages may find it empty, which is harmless.
            std::lock_guard l(FSperre);
            arbeit.swap(FAusgang);
        }
        for (auto& f : arbeit) f();
        return platform::LRESULT{1};
    });
}

TResultatPosten::~TResultatPosten() {
    // The thread posts to FFenster until it ends, so it is stopped and joined before the window is
    // unregistered.
    Abbrechen();
    Warten();
    platform::UnregisterWindow(FFenster);
}

void TResultatPosten::AnGui(std::function<void()> f) {
    {
        // The job is in the list before the message goes out, so the handler that answers this
        // message cannot miss it.
        std::lock_guard l(FSperre);
        FAusgang.push_back(std::move(f));
    }
    platform::PostMessage(FFenster, platform::WM_APP + 1, 0, 0);
}

void TResultatPosten::Info(const std::string& text, int quelle) {
    AnGui([this, text, quelle] { FUmgebung.InfoKanalSenden(text, quelle); });
}

// Must not run beside the start of a run, hence the GUI thread. `schritte` collects the steps
// reached for the error report: a failed write of the queue is reported with step=123.
void TResultatPosten::Nachposten(int server, const std::string& url, const std::string& body) {
    if (url.empty() || body.empty()) return;
    std::string schritte;
    try {
        const std::string queue = Datei("nachposten" + std::to_string(server) + ".txt");
        const std::string backup = Datei("backupnachposten" + std::to_string(server) + ".txt");
        const std::string paar = common::Utf8ZuAnsi("URL=" + url + "\r\nARG=" + body + "\r\n");
        schritte += "1";
        // A run reads its queue once and later deletes or rewrites the file from those lines. A
        // pair appended meanwhile would be lost, so it goes to the backup, whichever server the
        // run is busy with.
        if (FLaeuft) {
            std::ofstream(backup, std::ios::binary | std::ios::app) << paar;
            return;
        }
        schritte += "2";
        FUmgebung.InfoKanalSenden(
            "Nachposten auf Server " + std::to_string(server) + ". Daten später schreiben.", 211);
        std::string text;
        // Pairs parked during a run are older than the new one and go in front of it. This happens
        // at the next call for the same server that finds no run active.
        if (Da(backup)) {
            const auto z = AnsiZeilen(backup);
            // Takes whole pairs only: of five lines, 0 to 3 are used and the odd last one is
            // dropped. A pair with an empty half is skipped too.
            for (std::size_t i = 0; i + 1 < z.size(); i += 2)
                if (!z[i].empty() && !z[i + 1].empty()) text += z[i] + "\r\n" + z[i + 1] + "\r\n";
        }
        schritte += "3";
        std::ofstream aus(queue, std::ios::binary | std::ios::app);
        aus << common::Utf8ZuAnsi(text) << paar;
        // Closing flushes the stream, so a late write error shows in its state before the backup
        // is deleted.
        aus.close();
        if (!aus) throw std::runtime_error("Schreibfehler");
        schritte += "4";
        DateiLoeschen(backup);
    } catch (const std::exception& e) {
        FUmgebung.FehlerMelden(
            "nachposten s=" + std::to_string(server) + " u=" + url + " a=" + body + " step=" + schritte,
            e.what());
    }
}

// Keeps a result for the pass of server 3, which builds its queue from these sections. The section
// is name and number, such as "abc_7"; a second call with the same two replaces the first entry.
void TResultatPosten::NachpostenResMerken(const std::string& name, int nummer, const std::string& body,
                                          const std::string& url) {
    try {
        common::TIniDatei alv(Datei("alv_r.txt"));
        const std::string abschnitt = name + "_" + std::to_string(nummer);
        alv.WriteString(abschnitt, "URL", url);
        alv.WriteString(abschnitt, "arg", body);
        alv.UpdateFile();
    } catch (const std::exception& e) {
        FUmgebung.FehlerMelden("nachpostenRes", e.what());
    }
}

void TResultatPosten::NachpostenEintragLoeschen(const std::string& code) {
    // The post log is kept per year of the UTC date; the caller names the code.
    try {
        // If the folder is missing, the iterator throws and the handler below swallows it; the
        // caller then goes on to queue its result.
        for (const auto& e : fs::directory_iterator(Datei("kvOnline/tempFiles"))) {
            const std::string n = e.path().filename().string();
            if (!n.starts_with("kvckvtlog")) continue;
            common::TIniDatei log(e.path().string());
            if (!log.SectionExists(code)) continue;
            log.EraseSection(code);
            log.UpdateFile();
        }
    } catch (...) {
    }
}

void TResultatPosten::MeldeSpielBeimServerAn(const TTurnierSpiel& spiel, const std::string& jahrTag) {
    try {
        // Saved before the check below, so a game without a code or number also overwrites them. A
        // later result report then sees a number of 0 or less and sends nothing.
        for (int i = 0; i < 4; ++i) VerbundenBeiStart[i] = spiel.Verbunden[i];
        GemeldeteTurnierNummer = spiel.TurnierSpielNummer;
        if (spiel.SpielCode.empty() || spiel.TurnierSpielNummer <= 0) return;
        turnierspielgemeldet = spiel.SpielCode;
        for (int server = 1; server <= 2; ++server) {
            // Checked per server, so a repeated call for the same game does not queue it twice.
            if (ServerZuletztGemeldet[server] == spiel.SpielCode) continue;
            FUmgebung.InfoKanalSenden("Melde das Spiel " + spiel.SpielCode + " beim Server " +
                                          std::to_string(server) +
                                          " an. Jassvariante=" + std::to_string(spiel.TurnierSpielNummer) +
                                          " Zuletzt gemeldet : " + ServerZuletztGemeldet[server],
                                      229);
            std::string body = "task=start&tc=" + UrlKodieren(spiel.SpielCode) + "&";
            for (int i = 0; i < 4; ++i)
                body += "nam" + std::to_string(i + 1) + "=" +
                        UrlKodieren((spiel.Verbunden[i] ? "1" : "0") + spiel.Namen[i]) + "&";
            body += "co=" + UrlKodieren(common::MD5VonText(spiel.SpielCode + spiel.Namen[0])) +
                    "&tnr=" + UrlKodieren(std::to_string(spiel.TurnierSpielNummer));
            FUmgebung.InfoKanalSenden("Spiel wird jetzt vorbereitet; Server " + std::to_string(server), 230);
            ServerZuletztGemeldet[server] = spiel.SpielCode;
            if (server == 1) {
                // jahrTag: "<year>&<whole day number>" of the UTC date.
                const auto amp = jahrTag.find('&');
                fs::create_directories(Datei("kvOnline/tempFiles"));
                // With jahrTag "J&123" the file is kvckvtlogJ.txt and "Zeit" becomes 123. Without
                // an "&" the whole text goes into the file name and "Zeit" is empty. The entry is
                // written once, in the turn of server 1.
                common::TIniDatei log(
                    Datei("kvOnline/tempFiles/kvckvtlog" + jahrTag.substr(0, amp) + ".txt"));
                log.WriteString(spiel.SpielCode, "Zeit",
                                amp == std::string::npos ? "" : jahrTag.substr(amp + 1));
                log.WriteString(spiel.SpielCode, "Spiel", spiel.SpielName);
                log.WriteInteger(spiel.SpielCode, "TNr", spiel.TurnierSpielNummer);
                for (int i = 0; i < 4; ++i)
                    if (!spiel.Namen[i].empty())
                        log.WriteString(spiel.SpielCode, "Name" + std::to_string(i + 1), spiel.Namen[i]);
                log.UpdateFile();
            }
            Nachposten(server, Basis[server] + kPfadStart, body);
        }
    } catch (const std::exception& e) {
        FUmgebung.FehlerMelden("MeldeSpielBeimServerAn", e.what());
    }
}

// Names, points and ranks come from the call, but the connection flags and the tournament number
// are those saved by MeldeSpielBeimServerAn. Without an earlier announcement the number is 0 and
// nothing is queued.
void TResultatPosten::MeldeResultatBeimServer(const TTurnierSpiel& spiel, const std::int32_t punkte[4],
                                              const std::int32_t raenge[4]) {
    try {
        FUmgebung.InfoKanalSenden("Proc KVCKVT_ResultatMelden", 231);
        FUmgebung.InfoKanalSenden("Melde dem Server das Resultat von Spiel Nummer " + spiel.SpielCode, 232);
        FUmgebung.InfoKanalSenden("VOV Turnierspielcode   " + spiel.SpielCode, 233);
        FUmgebung.InfoKanalSenden("VOV Turnierspielnummer " + std::to_string(GemeldeteTurnierNummer), 234);
        if (spiel.SpielCode.empty() || GemeldeteTurnierNummer <= 0) return;
        turnierspielgeschrieben = spiel.SpielCode;
        std::string body = "task=resultat&tc=" + UrlKodieren(spiel.SpielCode) + "&";
        std::string pruef = spiel.SpielCode;
        for (int i = 0; i < 4; ++i)
            body += "nam" + std::to_string(i + 1) + "=" +
                    UrlKodieren((VerbundenBeiStart[i] ? "1" : "0") + spiel.Namen[i]) + "&";
        body += std::string("misere=") + (spiel.WenigerPunkteBesser ? "1" : "0") + "&";
        for (int i = 0; i < 4; ++i) {
            body += "P" + std::to_string(i + 1) + "=" + std::to_string(punkte[i]) + "&R" +
                    std::to_string(i + 1) + "=" + std::to_string(raenge[i]) + "&";
            // The digest text is the code followed by name, points and rank of each player,
            // unencoded and without separators. Code "X" and a first player "Ann" with 120 points
            // and rank 1 begin it as "XAnn1201".
            pruef += spiel.Namen[i] + std::to_string(punkte[i]) + std::to_string(raenge[i]);
        }
        body += "trspnr=" + std::to_string(GemeldeteTurnierNummer) + "&co=" + common::MD5VonText(pruef);
        // Two guards against repeats: an identical body is skipped altogether, and a changed body
        // is still skipped for a server that already has a report queued under this code.
        if (body != LetzterResultatText) {
            for (int server = 1; server <= 2; ++server) {
                if (spiel.SpielCode == ResultatZuletztGemeldet[server]) continue;
                if (server == 1) NachpostenEintragLoeschen(spiel.SpielCode);
                Nachposten(server, Basis[server] + kPfadResultat, body);
                ResultatZuletztGemeldet[server] = spiel.SpielCode;
                FUmgebung.InfoKanalSenden(
                    "Resultat " + spiel.SpielCode + " für Server " + std::to_string(server) + " vorbereitet.",
                    235);
            }
        }
        LetzterResultatText = body;
        FUmgebung.InfoKanalSenden("Spielresultat später an die Server übermitteln.", 236);
    } catch (...) {
    }
}

bool TResultatPosten::Starten(int server) {
    // The exchange tests and sets the flag in one step. The previous thread may have finished
    // without being joined, and assigning to a joinable std::thread would end the program, so
    // Warten comes first.
    if (FLaeuft.exchange(true)) return false;
    Warten();
    FStopp = false;
    std::vector<std::string> zuletzt(4);
    // The environment belongs to the GUI thread, so the values the run needs are read here and
    // handed over as copies. Index 0 stays unused.
    for (int s = 1; s <= 3; ++s) zuletzt[static_cast<std::size_t>(s)] = FUmgebung.ZuletztBestaetigt(s);
    const bool admin = FUmgebung.AdminModus();
    FThread = std::thread([this, server, zuletzt, admin] {
        try {
            JetztNachposten(server, zuletzt, admin);
        } catch (...) {
            // The queue stays as it was; the next run tries again.
        }
        FLaeuft = false;
    });
    return true;
}

void TResultatPosten::Abbrechen() {
    FStopp = true;
    // The lock keeps the client alive during the abort: the worker has to take the same lock to
    // clear FClient before its client is destroyed.
    std::lock_guard l(FSperre);
    if (FClient && FClient->busy()) FClient->abort();
}

void TResultatPosten::Warten() {
    if (FThread.joinable()) FThread.join();
}

void TResultatPosten::JetztNachposten(int erster, std::vector<std::string> zuletzt, bool admin) {
    platform::HttpClient client;
    {
        std::lock_guard l(FSperre);
        FClient = &client;
    }
    // Declared after the client and therefore destroyed before it, on an exception as well, so
    // FClient never points to a dead client.
    struct Abmelden {
        TResultatPosten& p;
        ~Abmelden() {
            std::lock_guard l(p.FSperre);
            p.FClient = nullptr;
        }
    } abmelden{*this};
    // The chosen server goes first, then the other, then 3: starting with 2 gives 2, 1, 3.
    const int durchgaenge[3] = {erster, erster == 1 ? 2 : 1, 3};
    for (int server : durchgaenge) {
        const std::string s = std::to_string(server);
        int anzahl = 0;
        Info("Melde Resultate auf Server " + s, 212);
        if (FStopp) break;
        const std::string queue = Datei("nachposten" + s + ".txt");
        // The queue of server 3 is rebuilt from alv_r.txt in each run, replacing whatever the last
        // run left in it. Sections lacking a URL or an argument are passed over.
        if (server == 3) {
            common::TIniDatei alv(Datei("alv_r.txt"));
            std::string text;
            for (const auto& a : alv.ReadSections()) {
                const std::string url = alv.ReadString(a, "URL", ""), arg = alv.ReadString(a, "arg", "");
                if (!url.empty() && !arg.empty()) text += "URL=" + url + "\r\nARG=" + arg + "\r\n";
            }
            if (text.empty()) {
                DateiLoeschen(queue);
            } else {
                AnsiSchreiben(queue, text);
            }
            if (alv.ReadSections().empty()) DateiLoeschen(Datei("alv_r.txt"));
        }
        if (Groesse(queue) > kQueueMax) {
            Info("Datei " + queue + " wird gelöscht.", 214);
            DateiLoeschen(queue);
        }
        if (!Da(queue)) {
            Info("Es sind keine Resultate für Server " + s + " vorhanden.", 215);
            continue;
        }
        Info("Res. für Server " + s + " sind vorhanden => posten", 216);
        const auto start = std::chrono::steady_clock::now();
        const std::vector<std::string> z = AnsiZeilen(queue);
        std::string url, arg;
        std::size_t i = 0, paarAnfang = 0;
        bool erreicht = true, bestaetigt = false, verweigert = false, loeschen = false;
        while (i < z.size()) {
            // Remembers where the pair begins, because `i` is already past it when the post fails
            // and the pair has to go back into the queue.
            paarAnfang = i;
            for (int n = 0; n < 2 && i < z.size(); ++n, ++i) {
                if (z[i].starts_with("URL=")) url = z[i].substr(4);
                if (z[i].starts_with("ARG=")) arg = z[i].substr(4);
            }
            bestaetigt = verweigert = false;
            if (!url.empty() && !arg.empty()) {
                // The pair was confirmed before but is still in the queue, so it counts as
                // confirmed without being sent again.
                if (arg + url == zuletzt[static_cast<std::size_t>(server)]) {
                    bestaetigt = true;
                } else {
                    if (admin) {
                        Info("ADMIN ONLY: KVCKVT A=" + arg, 217);
                        Info("ADMIN ONLY: KVCKVT U=" + url, 218);
                    }
                    Info("KVCKVT Posten BEGIN", 0);
                    std::vector<std::string> antwort;
                    std::string fehler;
                    // After a stop no post is made and `empfangen` is false, so the pair is
                    // treated like one the server did not receive and is kept.
                    const bool empfangen =
                        !FStopp && HttpPosten(client, kPostenMs, arg, url, antwort, fehler);
                    Info("KVCKVT Posten END", 0);
                    if (!fehler.empty()) {
                        Info("http-Fehler " + fehler, 219);
                        Info(url, 220);
                        Info(arg, 221);
                    }
                    if (!empfangen) {
                        Info("Kein Empfang => Posten beenden", 222);
                        erreicht = false;
                        break;
                    }
                    if (antwort[0] == "OK") {
                        Info("KVCKVT SERVER OK", 0);
                        ++anzahl;
                        bestaetigt = true;
                        // The local copy is updated at once, since the setting itself changes only
                        // when the GUI thread gets to the job. An identical pair further down is
                        // thus recognised in this same run.
                        zuletzt[static_cast<std::size_t>(server)] = arg + url;
                        const std::string wert = arg + url;
                        AnGui([this, server, wert] { FUmgebung.ZuletztBestaetigtSetzen(server, wert); });
                        if (server == 3) {
                            // The confirmed result must also leave alv_r.txt, or the next run
                            // would queue it again. Sections are matched by their argument; when
                            // just one section is left, the whole file goes.
                            common::TIniDatei alv(Datei("alv_r.txt"));
                            const auto abschnitte = alv.ReadSections();
                            if (abschnitte.size() == 1) {
                                DateiLoeschen(Datei("alv_r.txt"));
                                Info("Alle VOV/VUR Resultate gepostet", 210);
                            } else {
                                for (const auto& a : abschnitte)
                                    if (alv.ReadString(a, "arg", "") == arg) alv.EraseSection(a);
                                alv.UpdateFile();
                            }
                        }
                    } else {
                        Info("KVCKVT SERVER ERROR", 0);
                        verweigert = true;
                    }
                }
                // A refusal ends this server's turn. `i` already points behind the refused pair,
                // so the pairs after it wait for the next run.
                if (!bestaetigt) break;
            } else {
                loeschen = true;
            }
            // Looked at between pairs, so a post begun shortly before the limit is not cut off by
            // this check.
            if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(kPostenMs)) {
                Info("Nicht weiter posten - Zeitüberschreitung", 223);
                break;
            }
            if (FStopp) break;
        }
        Info(std::to_string(anzahl) + " Resultate gepostet.", 224);
        const bool amEnde = i >= z.size();
        // A refused last pair is gone from the queue as well: the server will never take it.
        if (erreicht && amEnde && (bestaetigt || verweigert)) {
            Info("Server " + s + ": Alle Daten wurden abgearbeitet - File ist jetzt leer", 225);
            DateiLoeschen(queue);
            // With the queue gone the server's last confirmed pair is nothing to compare with.
            if (bestaetigt) AnGui([this, server] { FUmgebung.ServerAbschnittLoeschen(server); });
        } else if (!amEnde || !erreicht) {
            std::vector<std::string> rest;
            if (!erreicht || (!verweigert && !bestaetigt))
                rest.assign(z.begin() + static_cast<std::ptrdiff_t>(paarAnfang),
                            z.begin() + static_cast<std::ptrdiff_t>(i));
            rest.insert(rest.end(), z.begin() + static_cast<std::ptrdiff_t>(i), z.end());
            const std::string neu = Datei("nachposten_neu.txt");
            // The rest goes to a second file first, and the queue is replaced only if that write
            // succeeded. The error code keeps a failed rename from throwing, which would end the
            // run for the remaining servers.
            if (AnsiSchreiben(neu, ZeilenText(rest))) {
                std::error_code ec;
                fs::rename(neu, queue, ec);
            }
            Info("Es konnten nicht alle älteren Resultate gepostet werden.", 226);
        }
        if (loeschen) {
            Info(bestaetigt
                     ? "Alle Resultate wurden erfolgreich gemeldet. Die Resultatdatei kann gelöscht werden."
                     : "Die Resultatdatei wird wegen aufgetretenem Fehler gelöscht.",
                 bestaetigt ? 228 : 227);
            DateiLoeschen(queue);
            AnGui([this, server] { FUmgebung.ServerAbschnittLoeschen(server); });
        }
        // Leaves the loop over the servers as well; the stop checks further up end just the pair
        // loop or come before a server's work.
        if (FStopp) break;
    }
}

}  // namespace duzo::shell
