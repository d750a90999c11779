// The service's web server as the stand-in plays it: the log-in scripts (main, second server and
// the two backups), voraussetzung.txt, the downloads, the info and IP-list posts and the result
// posting of the game program, on plain HTTP and on HTTPS with a certificate of its own. Every
// path belongs to one of the service's hosts, which the test can switch off or make hang; every
// body that comes in is kept for the test to read back.
#pragma once

#include <httplib.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace kvonline::standin {

class TWebDienst {
  public:
    // `ordner`: where the HTTPS certificate (standin_ca.pem) and its key are written.
    explicit TWebDienst(const std::string& ordner);
    ~TWebDienst();
    TWebDienst(const TWebDienst&) = delete;
    TWebDienst& operator=(const TWebDienst&) = delete;

    int Port() const { return FPort; }
    int HttpsPort() const { return FHttpsPort; }
    std::string ZertifikatDatei() const { return FZertifikat; }
    // One control line; the answer begins with "OK" or "FEHLER".
    std::string Steuern(const std::string& zeile);

    // Told of every member a log-in puts into a room: name (empty from the backups), room, WAN
    // and LAN address, port. Runs on the server's thread.
    using TEintragMeldung = std::function<void(const std::string&, const std::string&, const std::string&,
                                               const std::string&, const std::string&)>;
    void BeiEintrag(TEintragMeldung meldung);

    // A room member as the log-in scripts list it.
    struct TMitglied {
        int Nr = 0;
        std::string Name, Wan, Lan, Port;
    };

  private:
    // What a path answers besides its script.
    enum class TVerhalten { Normal, Aus, Haengen, Endlos };
    struct TDatei {
        std::string Inhalt;
        bool MitLaenge = true;
        std::string LastModified;
        std::string Umleitung;
    };

    void Beantworten(const httplib::Request& req, httplib::Response& res);
    std::string LogIn(const std::string& pfad, const httplib::Params& felder, const std::string& wan);
    std::string MitgliederAntwort(const std::string& raum, int nr);
    TMitglied& Eintragen(const std::string& raum, const std::string& name, const std::string& wan,
                         const std::string& lan, const std::string& port, bool& voll);
    std::string Voraussetzung() const;
    std::string Server(const std::string& pfad) const;
    static std::string Pfad(const std::string& skript);

    int FPort = 0, FHttpsPort = 0;
    std::string FZertifikat, FSchluessel;
    std::unique_ptr<httplib::Server> FHttp;
    std::unique_ptr<httplib::SSLServer> FHttps;
    std::thread FHttpFaden, FHttpsFaden;

    mutable std::mutex FSperre;
    std::condition_variable FWarten;
    bool FEnde = false;
    std::map<std::string, std::string> FKonten;  // name -> password
    std::set<std::string> FGesperrt;
    std::map<std::string, std::vector<TMitglied>> FRaeume;
    std::map<std::string, TVerhalten> FServerVerhalten;  // web, web2, backup1, backup2
    std::map<std::string, TVerhalten> FPfadVerhalten;
    std::map<std::string, std::string> FFesteAntwort;  // path -> reply text
    std::map<std::string, std::vector<std::string>> FKoerper;
    std::map<std::string, TDatei> FDateien;
    std::map<std::string, std::map<std::string, std::string>> FVoraussetzung;
    std::vector<std::string> FZusatzWerte;  // key=value lines after the member list
    std::string FZeit;                      // the "Time" value, empty: the clock's
    int FListenZusatz = 0;                  // made-up member lines added to every list
    TEintragMeldung FEintragMeldung;
};

}  // namespace kvonline::standin
