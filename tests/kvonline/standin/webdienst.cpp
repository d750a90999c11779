/*
 * Serves a small web service on two local ports, one HTTP and one HTTPS, that feed the same
 * handler. A request is first recorded, then passes a chain of decisions: the behaviour of its
 * host, that of its path, a fixed reply, the log-in scripts, plain acknowledgements and last the
 * files. Text commands set up these decisions while the servers run, so handler threads and the
 * commanding thread share the state under one mutex. Hanging requests sleep on a condition
 * variable until a command changes a behaviour or the destructor ends everything.
 */
#include "tests/kvonline/standin/webdienst.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <sstream>

namespace kvonline::standin {

namespace {

// The scripts' paths under their hosts, as the client's catalogue writes them.
constexpr const char* kLogin = "/cgi-bin/kvOnlineNeu/kvanmelden.exe";
constexpr const char* kLogin2 = "/cgi-bin/kvOnline/vmanmelden.exe";
constexpr const char* kBackup1 = "/cgi-bin/anmelden.pl";
constexpr const char* kBackup2 = "/cgi-bin/Perl/anmelden.pl";
constexpr const char* kVoraussetzung = "/kvonline/voraussetzung.txt";
constexpr const char* kInfo = "/cgi-bin/kvOnline/infoemailsenden.exe";
constexpr const char* kIPListe = "/cgi-bin/iplisteposten.pl";
constexpr const char* kIPListe2 = "/cgi-bin/vmonline/iplisteposten.pl";
constexpr const char* kResultatStart = "/cgi-bin/kvckvt/kvckvt.exe";
constexpr const char* kResultat = "/cgi-bin/kvckvt/kvckvtres.exe";
// The Last-Modified of every file unless the test gives one.
constexpr const char* kDateiDatum = "Mon, 02 Jan 2023 10:00:00 GMT";

// "\n" in a control line stands for a line break.
std::string Entschluesseln(const std::string& text) {
    // Only a backslash directly followed by n is replaced, by CR LF. Any other backslash, also one
    // at the very end, is copied as it stands.
    std::string aus;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            aus += "\r\n";
            ++i;
        } else {
            aus += text[i];
        }
    }
    return aus;
}

// The way back for bodies read through a control line: each LF becomes the two characters "\n" and
// each CR is dropped, so the answer stays on one line.
std::string Verschluesseln(const std::string& text) {
    std::string aus;
    for (char c : text) {
        if (c == '\n')
            aus += "\\n";
        else if (c != '\r')
            aus += c;
    }
    return aus;
}

// Any run of white space separates words, so a word is never empty and never contains a blank.
// Arguments that need blanks are taken with Rest instead.
std::vector<std::string> Woerter(const std::string& zeile) {
    std::vector<std::string> w;
    std::istringstream ein(zeile);
    for (std::string wort; ein >> wort;) w.push_back(wort);
    return w;
}

// The text after the first n words of a line, as it stands.
std::string Rest(const std::string& zeile, int n) {
    // Each round skips blanks and then one word. For "antwort login  OK x" and n = 2 the result is
    // "OK x"; with fewer words a stops at the end and substr gives an empty text.
    std::size_t a = 0;
    for (int i = 0; i < n; ++i) {
        while (a < zeile.size() && zeile[a] == ' ') ++a;
        while (a < zeile.size() && zeile[a] != ' ') ++a;
    }
    while (a < zeile.size() && zeile[a] == ' ') ++a;
    return zeile.substr(a);
}

// A missing field and an empty one look the same to the caller.
std::string Feld(const httplib::Params& felder, const std::string& name) {
    const auto it = felder.find(name);
    return it == felder.end() ? std::string() : it->second;
}

// The service's GMT as the log-in reply writes it.
std::string JetztText() {
    // gmtime_r fills the local struct, so no static buffer is shared between threads. With a
    // four-digit year the text has 19 characters, such as 2023/01/02-10:00:00.
    const std::time_t t = std::time(nullptr);
    std::tm g{};
    gmtime_r(&t, &g);
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d-%02d:%02d:%02d", g.tm_year + 1900, g.tm_mon + 1,
                  g.tm_mday, g.tm_hour, g.tm_min, g.tm_sec);
    return text;
}

// A self-signed certificate for 127.0.0.1 that tests hand to the client as its only trusted CA.
bool ZertifikatSchreiben(const std::string& zertifikat, const std::string& schluessel) {
    // P-256 keys are quick to make, which matters because every object of the class makes a new
    // pair.
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* x = X509_new();
    bool ok = key && x;
    if (ok) {
        // The version field counts from zero: 2 means X.509 version 3, the one that may carry
        // extensions.
        X509_set_version(x, 2);
        // The serial number comes from the clock, so certificates made in different seconds get
        // different ones.
        ASN1_INTEGER_set(X509_get_serialNumber(x), static_cast<long>(std::time(nullptr)));
        // Valid from an hour ago, so a small difference between clocks does no harm, and for 30
        // days from now.
        X509_gmtime_adj(X509_getm_notBefore(x), -3600);
        X509_gmtime_adj(X509_getm_notAfter(x), 86400L * 30);
        X509_set_pubkey(x, key);
        X509_NAME* name = X509_get_subject_name(x);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("Dienst-Standin 127.0.0.1"), -1, -1,
                                   0);
        // Issuer and subject are the same name, as a self-signed certificate needs.
        X509_set_issuer_name(x, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        // The certificate is both issuer and subject of the context. The "hash" identifier below
        // is computed from its public key, so the key has to be set before this loop.
        X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
        // A client that connects by IP address compares it with the alternative name, not with the
        // CN. CA:TRUE and keyCertSign let the certificate serve as its own trust anchor,
        // digitalSignature and serverAuth let it identify a TLS server.
        for (const auto& [nid, wert] :
             {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
              std::pair{NID_basic_constraints, "critical,CA:TRUE"},
              std::pair{NID_key_usage, "critical,digitalSignature,keyCertSign"},
              std::pair{NID_ext_key_usage, "serverAuth"}, std::pair{NID_subject_key_identifier, "hash"}}) {
            X509_EXTENSION* e = X509V3_EXT_conf_nid(nullptr, &ctx, nid, wert);
            // X509_add_ext stores a copy, so the extension is freed here in every case; freeing
            // null is allowed. After a failure ok stays false through the remaining rounds.
            ok = ok && e && X509_add_ext(x, e, -1);
            X509_EXTENSION_free(e);
        }
        // Signing comes last because the signature covers the name, the key and all extensions.
        // The call returns the signature's length, 0 on failure.
        ok = ok && X509_sign(x, key, EVP_sha256()) > 0;
    }
    if (ok) {
        FILE* z = std::fopen(zertifikat.c_str(), "w");
        FILE* s = std::fopen(schluessel.c_str(), "w");
        // The key is written without a cipher, so the server can load it without a passphrase.
        ok = z && s && PEM_write_X509(z, x) &&
             PEM_write_PrivateKey(s, key, nullptr, nullptr, 0, nullptr, nullptr);
        if (z) std::fclose(z);
        if (s) std::fclose(s);
    }
    X509_free(x);
    EVP_PKEY_free(key);
    return ok;
}

}  // namespace

// Listening starts inside the constructor, so whatever the handler reads is filled before the
// first thread runs. If the certificate cannot be written or loaded, HTTP still works and
// FHttpsPort stays 0.
TWebDienst::TWebDienst(const std::string& ordner) {
    FZertifikat = ordner + "/standin_ca.pem";
    FSchluessel = ordner + "/standin_key.pem";
    // Every name that Server can return needs an entry here: a hanging request looks its host up
    // and uses the entry without a check.
    for (const char* s : {"web", "web2", "backup1", "backup2"}) FServerVerhalten[s] = TVerhalten::Normal;
    FVoraussetzung["Version"] = {{"MinBuild", "0"}, {"MaxBuild", "1"}, {"OKBuild", "1"}};
    const auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        Beantworten(req, res);
    };
    const auto einrichten = [&](httplib::Server& s) {
        // One pattern catches all paths; Beantworten tells them apart itself, which lets it record
        // requests for unknown paths too.
        s.Get(".*", handler);
        s.Post(".*", handler);
        // Each request on a connection of its own: a stop never waits for an idle connection.
        s.set_keep_alive_max_count(1);
    };
    FHttp = std::make_unique<httplib::Server>();
    einrichten(*FHttp);
    // The port is bound before the thread starts, so FPort is known when the constructor returns.
    // The thread then only runs the accept loop.
    FPort = FHttp->bind_to_any_port("127.0.0.1");
    FHttpFaden = std::thread([this] { FHttp->listen_after_bind(); });
    if (ZertifikatSchreiben(FZertifikat, FSchluessel)) {
        FHttps = std::make_unique<httplib::SSLServer>(FZertifikat.c_str(), FSchluessel.c_str());
        if (FHttps->is_valid()) {
            einrichten(*FHttps);
            FHttpsPort = FHttps->bind_to_any_port("127.0.0.1");
            FHttpsFaden = std::thread([this] { FHttps->listen_after_bind(); });
        }
    }
}

// The order matters: first wake the handlers that hang, then stop the servers, then join. A
// handler still asleep would keep its server's thread from finishing, and the join would wait
// forever.
TWebDienst::~TWebDienst() {
    {
        // Set under the lock, so a handler between testing its condition and falling asleep cannot
        // miss the change.
        std::lock_guard l(FSperre);
        FEnde = true;
    }
    FWarten.notify_all();
    for (auto* s :
         {static_cast<httplib::Server*>(FHttp.get()), static_cast<httplib::Server*>(FHttps.get())}) {
        // FHttps is null when no certificate was written. If it exists but is not valid it never
        // got a thread, and the is_valid test below keeps the loop from waiting for it to run.
        if (!s) continue;
        // A stop before the loop ran would be lost, and the loop would never end.
        while (s->is_valid() && !s->is_running()) std::this_thread::yield();
        s->stop();
    }
    // The joins come before the members are destroyed, since the threads use them through this. A
    // thread never started is not joinable and is skipped.
    if (FHttpFaden.joinable()) FHttpFaden.join();
    if (FHttpsFaden.joinable()) FHttpsFaden.join();
}

// Turns the short names of the control lines into paths. Anything else comes back unchanged, so a
// test can also name a path directly, for instance that of a download.
std::string TWebDienst::Pfad(const std::string& skript) {
    static const std::map<std::string, std::string> kNamen = {{"login", kLogin},
                                                              {"login2", kLogin2},
                                                              {"backup1", kBackup1},
                                                              {"backup2", kBackup2},
                                                              {"voraussetzung", kVoraussetzung},
                                                              {"info", kInfo},
                                                              {"iplist", kIPListe},
                                                              {"iplist2", kIPListe2},
                                                              {"start", kResultatStart},
                                                              {"resultat", kResultat}};
    const auto it = kNamen.find(skript);
    return it != kNamen.end() ? it->second : skript;
}

// Which of the service's hosts a path lives on (as the client's catalogue places the scripts).
std::string TWebDienst::Server(const std::string& pfad) const {
    // The comparisons are by text. Whatever is not listed, such as the main log-in, the result
    // scripts and the downloads, belongs to "web".
    if (pfad == kLogin2 || pfad == kInfo || pfad == kIPListe2) return "web2";
    if (pfad == kBackup1 || pfad == kIPListe) return "backup1";
    if (pfad == kBackup2) return "backup2";
    return "web";
}

// Sections and keys come out in the order of the maps, sorted by name and not as they were set: by
// default MaxBuild, MinBuild, OKBuild.
std::string TWebDienst::Voraussetzung() const {
    std::string text;
    for (const auto& [sektion, werte] : FVoraussetzung) {
        text += "[" + sektion + "]\r\n";
        for (const auto& [k, v] : werte) text += k + "=" + v + "\r\n";
    }
    return text;
}

// Enters a member or refreshes the one already there, who keeps his number. With a name the name
// decides; without one, LAN address and port together do, so a PC that came in by name is found
// again through a backup. The reference holds only until the room's list changes.
TWebDienst::TMitglied& TWebDienst::Eintragen(const std::string& raum, const std::string& name,
                                             const std::string& wan, const std::string& lan,
                                             const std::string& port, bool& voll) {
    auto& liste = FRaeume[raum];
    voll = false;
    for (auto& m : liste)
        if ((!name.empty() && m.Name == name) || (name.empty() && m.Lan == lan && m.Port == port)) {
            m.Wan = wan;
            m.Lan = lan;
            m.Port = port;
            return m;
        }
    // A new member gets the lowest free number: with 0, 1 and 3 taken it is 2.
    std::set<int> belegt;
    for (const auto& m : liste) belegt.insert(m.Nr);
    int nr = 0;
    while (belegt.count(nr)) ++nr;
    // Numbers run from 0 to 99, so the 101st member is refused. The list cannot be empty here, and
    // its first entry is returned only because a reference must be; callers look at voll first.
    if (nr > 99) {
        voll = true;
        return liste.front();
    }
    liste.push_back({nr, name, wan, lan, port});
    return liste.back();
}

// nr is the number of the one who asked; the list below it holds all members of the room, himself
// included.
std::string TWebDienst::MitgliederAntwort(const std::string& raum, int nr) {
    std::string text = "OK\r\nNR=" + std::to_string(nr) + "\r\nIPLIST BEGIN\r\n";
    for (const auto& m : FRaeume[raum])
        text += std::to_string(m.Nr) + "," + m.Wan + "," + m.Lan + "," + m.Port + "\r\n";
    // The made-up numbers start at 100, above those Eintragen gives out. The last two address
    // parts count up: i = 249 gives 0.250, i = 250 gives 1.1.
    for (int i = 0; i < FListenZusatz; ++i)
        text += std::to_string(100 + i) + ",10.9." + std::to_string(i / 250 % 250) + "." +
                std::to_string(i % 250 + 1) + ",10.9.0.1,7001\r\n";
    text += "IPLIST END\r\nTime=" + (FZeit.empty() ? JetztText() : FZeit) + "\r\n";
    for (const auto& w : FZusatzWerte) text += w + "\r\n";
    return text;
}

// The main script, the second server and the two backups: one room list, each its own form.
std::string TWebDienst::LogIn(const std::string& pfad, const httplib::Params& felder,
                              const std::string& wan) {
    const bool haupt = pfad == kLogin, zweit = pfad == kLogin2;
    // The main script also receives IP lists. Such a post is thanked for before any account check
    // and enters nobody.
    if (haupt && felder.count("IPListe")) return "Thank you!\r\n";
    std::string name, passwort, raum, lan, port;
    if (haupt) {
        name = Feld(felder, "kvName");
        passwort = Feld(felder, "kvPasswort");
        raum = Feld(felder, "Raum");
        lan = Feld(felder, "LocalIP");
        port = Feld(felder, "Port");
    } else if (zweit) {
        name = Feld(felder, "name");
        passwort = Feld(felder, "passwort");
        raum = Feld(felder, "raum");
        lan = Feld(felder, "LAN");
        port = Feld(felder, "port");
    } else {
        // The backups know the PC by its address only.
        raum = Feld(felder, "Raum");
        lan = Feld(felder, "LocalIP");
        port = Feld(felder, "Port");
    }
    if (haupt || zweit) {
        // The order of the checks decides which error is seen: a banned player with a wrong
        // password gets Error 7, not Error 9.
        const auto konto = FKonten.find(name);
        if (konto == FKonten.end()) return "ERROR\r\nError 6\r\nDiesen Namen gibt es nicht.\r\n";
        // The second server gets the password without its leading "*".
        std::string soll = konto->second;
        // Only one star goes: for the stored "*abc" the main script expects "*abc" and the second
        // server "abc".
        if (zweit && !soll.empty() && soll[0] == '*') soll.erase(0, 1);
        if (passwort != soll) return "ERROR\r\nError 7\r\nDas Passwort ist falsch.\r\n";
        if (FGesperrt.count(name)) return "ERROR\r\nError 9\r\nDu bist vom Jassraum ausgeschlossen.\r\n";
    }
    bool voll = false;
    const TMitglied& m = Eintragen(raum, name, wan, lan, port, voll);
    if (voll) return "ERROR\r\nError 11\r\nDer Raum ist voll.\r\n";
    // Runs while Beantworten holds FSperre. The mutex is not recursive, so the callback must not
    // call Steuern or BeiEintrag. It is also called when a known member logs in again.
    if (FEintragMeldung) FEintragMeldung(name, raum, wan, lan, port);
    return MitgliederAntwort(raum, m.Nr);
}

// May be called while requests are running. The new callback replaces the old one, and an empty
// function switches the reports off.
void TWebDienst::BeiEintrag(TEintragMeldung meldung) {
    std::lock_guard l(FSperre);
    FEintragMeldung = std::move(meldung);
}

// Holds the lock from start to end except while hanging, so requests are answered one after
// another and see no half-done command.
void TWebDienst::Beantworten(const httplib::Request& req, httplib::Response& res) {
    std::unique_lock l(FSperre);
    const std::string pfad = req.path;
    // Recorded before any decision, so requests to a host that is off or hanging count as well.
    FKoerper[pfad].push_back(req.body);
    // The host goes first: the behaviour of a path counts only while its host is Normal.
    TVerhalten verhalten = FServerVerhalten[Server(pfad)];
    if (const auto it = FPfadVerhalten.find(pfad);
        it != FPfadVerhalten.end() && verhalten == TVerhalten::Normal)
        verhalten = it->second;
    switch (verhalten) {
        case TVerhalten::Aus:
            res.status = 503;
            res.set_content("Service Unavailable", "text/plain");
            return;
        case TVerhalten::Haengen:
            // Until the test lets go or the stand-in ends; then the connection closes unanswered.
            FWarten.wait(l, [&] {
                // Looked up anew at every wake-up, because the wait gives up the lock and commands
                // change both maps meanwhile. Host and path must both have stopped hanging;
                // releasing one of them is not enough.
                const auto s = FServerVerhalten.find(Server(pfad));
                const auto p = FPfadVerhalten.find(pfad);
                return FEnde || (s->second != TVerhalten::Haengen &&
                                 (p == FPfadVerhalten.end() || p->second != TVerhalten::Haengen));
            });
            if (FEnde) {
                res.status = 503;
                return;
            }
            // A released request goes on to the ordinary answer, built from the state as it is
            // now, including commands given while it hung.
            break;
        case TVerhalten::Endlos:
            // A reply that never ends: a line every few milliseconds until the client gives up.
            l.unlock();
            res.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
                {
                    // The provider runs after Beantworten has returned and so takes the lock
                    // itself. The wait sets the pace and watches for the end at once; returning
                    // false breaks off the reply.
                    std::unique_lock w(FSperre);
                    if (FWarten.wait_for(w, std::chrono::milliseconds(2), [this] { return FEnde; }))
                        return false;
                }
                std::string zeilen;
                // 40 lines of 26 bytes make 1040 bytes a round. They are sent without the lock, so
                // a slow client does not block the commands. Setting the path back to normal
                // affects new requests only, not a stream already running.
                for (int i = 0; i < 40; ++i) zeilen += "1,10.0.0.1,10.0.0.1,7001\r\n";
                return sink.write(zeilen.data(), zeilen.size());
            });
            return;
        case TVerhalten::Normal:
            break;
    }
    // Comes before the scripts, so a log-in with a fixed reply checks no account and enters no
    // member.
    if (const auto it = FFesteAntwort.find(pfad); it != FFesteAntwort.end()) {
        res.set_content(it->second, "text/plain");
        return;
    }
    httplib::Params felder;
    // Parses the body as a form whatever its content type says. Fields in the query string of the
    // address are not seen.
    httplib::detail::parse_query_text(req.body, felder);
    if (pfad == kLogin || pfad == kLogin2 || pfad == kBackup1 || pfad == kBackup2) {
        res.set_content(LogIn(pfad, felder, req.remote_addr), "text/plain");
        return;
    }
    // These posts have no effect beyond the recorded body, which a test reads back with "koerper".
    if (pfad == kIPListe || pfad == kIPListe2 || pfad == kInfo || pfad == kResultatStart ||
        pfad == kResultat) {
        res.set_content("OK\r\n", "text/plain");
        return;
    }
    TDatei datei;
    // The generated text is used only as long as FDateien has no entry for the path; "datum" or
    // "ohnelaenge" alone already makes one.
    if (pfad == kVoraussetzung && !FDateien.count(pfad)) {
        datei.Inhalt = Voraussetzung();
    } else if (const auto it = FDateien.find(pfad); it != FDateien.end()) {
        datei = it->second;
    } else {
        res.status = 404;
        res.set_content("Not Found", "text/plain");
        return;
    }
    if (!datei.Umleitung.empty()) {
        res.set_redirect(datei.Umleitung);
        return;
    }
    res.set_header("Last-Modified", datei.LastModified.empty() ? kDateiDatum : datei.LastModified);
    if (datei.MitLaenge) {
        res.set_content(datei.Inhalt, "text/plain");
        return;
    }
    // A chunked reply carries no Content-Length, so the client cannot know the size beforehand.
    // The lambda owns a copy of the text because it runs after datei is gone.
    res.set_chunked_content_provider("text/plain",
                                     [inhalt = datei.Inhalt](std::size_t, httplib::DataSink& sink) {
                                         sink.write(inhalt.data(), inhalt.size());
                                         // Without done the provider would be called again and
                                         // send the text once more.
                                         sink.done();
                                         return true;
                                     });
}

// Each command checks its number of words, and a line with the wrong number falls through to the
// "unbekannt" answer at the end. The lock is held throughout, so a command takes effect as a whole
// between two requests.
std::string TWebDienst::Steuern(const std::string& zeile) {
    const std::vector<std::string> w = Woerter(zeile);
    if (w.empty()) return "FEHLER leere Zeile";
    const std::string& befehl = w[0];
    // Gives an empty text beyond the last word, so the host commands can test their argument
    // without checking the count first.
    const auto arg = [&](std::size_t i) { return i < w.size() ? w[i] : std::string(); };
    std::lock_guard l(FSperre);
    // An account: name and password.
    if (befehl == "konto" && w.size() == 3) {
        FKonten[w[1]] = w[2];
        return "OK";
    }
    if (befehl == "sperre" && w.size() == 2) {
        // Looked at only during a log-in; a member already in a room stays there.
        FGesperrt.insert(w[1]);
        return "OK";
    }
    if (befehl == "entsperre" && w.size() == 2) {
        FGesperrt.erase(w[1]);
        return "OK";
    }
    // A host of the service switched off (503 on all its paths) or on again.
    if ((befehl == "web" || befehl == "web2" || befehl == "backup1" || befehl == "backup2") &&
        (arg(1) == "aus" || arg(1) == "an" || arg(1) == "haengen")) {
        FServerVerhalten[befehl] = arg(1) == "aus"       ? TVerhalten::Aus
                                   : arg(1) == "haengen" ? TVerhalten::Haengen
                                                         : TVerhalten::Normal;
        // Wakes all hanging requests; each tests its own host and path and sleeps on if it is
        // still meant to hang.
        FWarten.notify_all();
        return "OK";
    }
    // One script or file: hanging until let go, a reply without end, or its normal self again.
    if ((befehl == "haengen" || befehl == "endlos" || befehl == "loslassen") && w.size() == 2) {
        FPfadVerhalten[Pfad(w[1])] = befehl == "haengen"  ? TVerhalten::Haengen
                                     : befehl == "endlos" ? TVerhalten::Endlos
                                                          : TVerhalten::Normal;
        FWarten.notify_all();
        return "OK";
    }
    // A fixed reply of a script ("\n" for line breaks); without text the script answers itself again.
    if (befehl == "antwort" && w.size() >= 2) {
        if (w.size() == 2)
            FFesteAntwort.erase(Pfad(w[1]));
        else
            FFesteAntwort[Pfad(w[1])] = Entschluesseln(Rest(zeile, 2));
        return "OK";
    }
    // The bodies a path received: how many, and one of them (the last by default).
    if (befehl == "anzahl" && w.size() == 2) return "OK " + std::to_string(FKoerper[Pfad(w[1])].size());
    if (befehl == "koerper" && w.size() >= 2) {
        const auto& k = FKoerper[Pfad(w[1])];
        // Counted from 0: with three bodies the indexes are 0 to 2 and the default is 2. Without
        // any body it is -1, which the range check turns into an error.
        int i = static_cast<int>(k.size()) - 1;
        if (w.size() > 2) i = std::atoi(w[2].c_str());
        if (i < 0 || i >= static_cast<int>(k.size())) return "FEHLER kein Körper";
        return "OK " + Verschluesseln(k[static_cast<std::size_t>(i)]);
    }
    // A file to download: its text, then optionally without length, a date or a relocation.
    if (befehl == "datei" && w.size() >= 2) {
        // Replaces the text only. Length, date and relocation of the entry stay, so these commands
        // may come before or after it.
        FDateien[Pfad(w[1])].Inhalt = Entschluesseln(Rest(zeile, 2));
        return "OK";
    }
    if (befehl == "ohnelaenge" && w.size() == 2) {
        FDateien[Pfad(w[1])].MitLaenge = false;
        return "OK";
    }
    if (befehl == "datum" && w.size() >= 3) {
        // Taken with Rest because an HTTP date contains blanks.
        FDateien[Pfad(w[1])].LastModified = Rest(zeile, 2);
        return "OK";
    }
    if (befehl == "umleiten" && w.size() == 3) {
        FDateien[Pfad(w[1])].Umleitung = w[2];
        return "OK";
    }
    // A value of voraussetzung.txt: section, key, value.
    if (befehl == "voraussetzung" && w.size() == 4) {
        FVoraussetzung[w[1]][w[2]] = w[3];
        return "OK";
    }
    // key=value lines the log-in replies carry after the member list; "zeit" the service's GMT.
    if (befehl == "wert" && w.size() >= 2) {
        // Lines add up in the order given; the same key set twice appears twice.
        FZusatzWerte.push_back(Rest(zeile, 1));
        return "OK";
    }
    if (befehl == "zeit" && w.size() == 2) {
        FZeit = w[1];
        return "OK";
    }
    // Every member list carries that many made-up lines besides the room's members (0: none).
    if (befehl == "listenzusatz" && w.size() == 2) {
        FListenZusatz = std::atoi(w[1].c_str());
        return "OK";
    }
    // A room's members by name, in their order; a member taken out.
    if (befehl == "mitglieder" && w.size() >= 2) {
        std::string namen;
        for (const auto& m : FRaeume[Rest(zeile, 1)]) namen += (namen.empty() ? "" : ",") + m.Name;
        return "OK " + namen;
    }
    // A member entered by hand: room (one word), name, WAN and LAN address, port.
    if (befehl == "mitglied" && w.size() == 6) {
        bool voll = false;
        // Follows the same rules as a log-in, but without account check and without a call of
        // FEintragMeldung.
        Eintragen(w[1], w[2], w[3], w[4], w[5], voll);
        return voll ? "FEHLER Raum voll" : "OK";
    }
    if (befehl == "raus" && w.size() >= 2) {
        // Goes through all rooms. The number set free is the next new member's if no lower one is
        // free.
        for (auto& [raum, liste] : FRaeume)
            std::erase_if(liste, [&](const TMitglied& m) { return m.Name == w[1]; });
        return "OK";
    }
    if (befehl == "zertifikat") return FHttps ? "OK " + FZertifikat : "FEHLER kein HTTPS";
    return "FEHLER unbekannt: " + befehl;
}

}  // namespace kvonline::standin
