/*
 * Queues competition results as one text line each and posts them to the competition server until
 * it takes them. WettbewerbsResultatMelden builds a line with a running number and an MD5
 * checksum, appends it to ciw.txt and starts WettbewerbsResultateSenden at once. The sender works
 * from the front of ciw.txt, takes a line out of the file only after an accepted, non-empty reply,
 * and puts the standing from that reply into the "Wettbewerb" settings. A line the server does not
 * take stays in ciw.txt and comes first in the next run, so results outlast a dead connection or a
 * restart.
 */
#include "duzo/shell/wettbewerb.h"

#include <filesystem>
#include <fstream>

#include "common/ansitext.h"
#include "common/md5.h"
#include "common/texte.h"
#include "duzo/shell/ordnerdienste.h"
#include "duzo/shell/resultatposten.h"
#include "duzo/shell/shelldienste.h"
#include "platform/http.h"

namespace duzo::shell {

namespace {

// Cuts the part before the next '&' off the front of text and returns it, so repeated calls walk
// through a reply field by field.
std::string Feld(std::string& text) {
    std::string kopf;
    TeilAbtrennen(text, '&', kopf);
    return kopf;
}

}  // namespace

// optionen and umgebung are kept as references and must outlive this object.
TWettbewerb::TWettbewerb(std::string datenVerzeichnis, common::TMeinIniFile& optionen,
                         TWettbewerbUmgebung& umgebung, std::string adresse, std::string aufgabe,
                         int buildNummer)
    : FDaten(std::move(datenVerzeichnis)),
      FOptionen(optionen),
      FUmgebung(umgebung),
      FAdresse(std::move(adresse)),
      FAufgabe(std::move(aufgabe)),
      FBuild(buildNummer) {}

// The raised number is stored before it is returned, so a restart does not hand it out again. With
// nothing stored yet the first report gets 1.
int TWettbewerb::WettbewerbZaehler() {
    const int n = FOptionen.ReadInteger("Wettbewerb", "nr", 0) + 1;
    FOptionen.WriteInteger("Wettbewerb", "nr", n);
    FOptionen.UpdateFile();
    return n;
}

// Without a player name nothing is counted, written or sent.
void TWettbewerb::WettbewerbsResultatMelden(const std::string& punkte, const std::string& sekunden) {
    try {
        const std::string name = FUmgebung.EigenerName();
        if (name.empty()) return;
        const std::string tag = std::to_string(FUmgebung.HeuteTag());
        const std::string zaehler = std::to_string(WettbewerbZaehler());
        // Joined without separators: day 100, name Anna, 95 seconds, 1200 points and number 7 are
        // hashed as "100Anna9512007". arg carries 100&95&1200&7, then the checksum and the build
        // number.
        const std::string pruef = common::MD5VonText(tag + name + sekunden + punkte + zaehler);
        const std::string zeile = "kvName=" + UrlKodieren(name) + "&task=" + FAufgabe + "&arg=" +
                                  UrlKodieren(tag + "&" + sekunden + "&" + punkte + "&" + zaehler + "&" +
                                              pruef + "&" + std::to_string(FBuild));
        AnsiAnhaengen(D("ciw.txt"), zeile + "\r\n");
        AnsiAnhaengen(D("ciw2.txt"), zeile + "\r\n");
        // The round protocol goes in front. Points of "0" are logged as STRT plus the day, so day
        // 100 ends in "&A=STRT100"; other points log the whole report line.
        AnsiAnhaengen(D("pro.txt"), Protokoll + "&A=" + (punkte != "0" ? zeile : "STRT" + tag) + "\r\n");
        for (const char* name : {"ciw.txt", "ciw2.txt", "pro.txt"}) ZeitZurueckstellen(name);
        // Only a report with both values "0" goes out without the failure notice and the server's
        // message.
        WettbewerbsResultateSenden(!(punkte == "0" && sekunden == "0"));
    } catch (const std::exception& e) {
        FUmgebung.FehlerMelden("WettbewerbsResultatMelden p=" + punkte + " z=" + sekunden, e.what());
    }
}

void TWettbewerb::ZeitZurueckstellen(const std::string& name) {
    const common::TDateTime zeit = FUmgebung.LokaleZeit() - 3;
    LokaleDateiZeitenSetzen(D(name), zeit, zeit, zeit);
}

// Only the first line counts, because the sender also stops at an empty first line.
bool TWettbewerb::WettbewerbsResultateVorhanden() {
    const auto z = AnsiZeilen(D("ciw.txt"));
    return !z.empty() && !z[0].empty();
}

// True means the server answered with OK or ERROR, and angenommen tells the two apart. Any other
// first field counts as not received, so the caller keeps the line. fehler is set only when the
// transfer did not complete.
bool TWettbewerb::WettbewerbPosten(const std::string& zeile, std::string& fehler, std::string& antwort,
                                   bool& angenommen) {
    platform::HttpClient client;
    platform::HttpRequest r;
    r.url = FAdresse + "/cgi-bin/kvOnlineNeu/kvanmelden.exe";
    r.post = true;
    r.body = zeile;
    r.timeoutMs = 6000;
    const platform::HttpResponse a = client.run(r);
    angenommen = false;
    antwort.clear();
    if (!a.completed) {
        fehler = a.reason;
        return false;
    }
    std::string text = common::AnsiZuUtf8(a.body);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
    const std::string erstes = Feld(text);
    antwort = text;
    angenommen = erstes == "OK";
    return erstes == "OK" || erstes == "ERROR";
}

// Posts at most five times per run and stops at the first line that gets no usable answer.
void TWettbewerb::WettbewerbsResultateSenden(bool zeigen) {
    try {
        const std::string status = FUmgebung.StatusBox();
        std::vector<std::string> zeilen = AnsiZeilen(D("ciw.txt"));
        if (zeilen.empty()) DateiLoeschen(D("ciw.txt"));
        // Called after every line taken off for good, so a later failure in the same run cannot
        // send that line again.
        auto speichern = [&] {
            std::string t;
            for (const auto& z : zeilen) t += z + "\r\n";
            AnsiSchreiben(D("ciw.txt"), t);
            ZeitZurueckstellen("ciw.txt");
        };
        std::string vorher;
        for (int posts = 0; !zeilen.empty() && posts < 5; ++posts) {
            const std::string zeile = zeilen.front();
            if (zeile.empty()) break;
            // A refused line is still in front on the next pass, and vorher ends the run here. The
            // erase changes only zeilen; without speichern the line stays in ciw.txt.
            if (zeile == vorher) {
                // The server answered the same line twice without taking it: it waits for the next run.
                zeilen.erase(zeilen.begin());
                break;
            }
            vorher = zeile;
            FUmgebung.StatusBoxSetzen("Anmeldung beim Wettbewerbs-Server. Bitte warten...");
            std::string fehler, antwort;
            bool angenommen = false;
            const bool empfangen = WettbewerbPosten(zeile, fehler, antwort, angenommen);
            FUmgebung.StatusBoxSetzen(status);
            if (!empfangen) {
                if (zeigen)
                    FUmgebung.FehlerMeldung(
                        "Dein Resultat kann momentan nicht übermittelt werden.\r\nDein "
                        "Jassprogramm versucht es später erneut.");
                break;
            }
            if (!angenommen || antwort.empty()) continue;
            const std::string meldung = Feld(antwort);
            // Here the line is done without a message or a new standing.
            if (meldung == "1") {
                zeilen.erase(zeilen.begin());
                speichern();
                continue;
            }
            const std::string p = Feld(antwort), b = Feld(antwort);
            std::int64_t n = 0;
            // This field gives the length of the top-ten text, which begins six characters further
            // on. More than six must be left, since substr throws on a start past the end; a
            // length that is too large is cut to what is there.
            const std::string anzahl = Feld(antwort);
            const bool zahl = common::GanzeZahlLesen(anzahl, n) && n >= 0;
            const std::string top =
                zahl && antwort.size() > 6 ? antwort.substr(6, static_cast<std::size_t>(n)) : "";
            const std::string name = FUmgebung.EigenerName();
            // Read before the settings change, because the congratulation needs the old leader: it
            // appears only when the list did not start with this player before and does now.
            const std::string alteListe = FOptionen.ReadString("Wettbewerb", "top10", "");
            if (p.starts_with("p=") && b.starts_with("b=") && !top.empty()) {
                // Through the settings writer: a server's text can plant no key of its own.
                FOptionen.WriteString("Wettbewerb", "p", p.substr(2));
                FOptionen.WriteString("Wettbewerb", "b", b.substr(2));
                FOptionen.WriteString("Wettbewerb", "top10", top);
                FOptionen.UpdateFile();
            }
            zeilen.erase(zeilen.begin());
            speichern();
            const std::string neueListe = FOptionen.ReadString("Wettbewerb", "top10", "");
            if (!alteListe.starts_with(name + "&") && neueListe.starts_with(name + "&")) {
                FUmgebung.InfoMeldung("Gratuliere... !!\n\nDu hast soeben die Tabellenspitze übernommen.");
                std::string rest = neueListe;
                Feld(rest);
                const std::string punkte = Feld(rest);
                if (!punkte.empty())
                    FUmgebung.SendeAnOnlineClient(218, name + " übernimmt mit " + punkte +
                                                           " Punkten die Führung im Schieber-Wettbewerb!");
            }
            if (zeigen) FUmgebung.InfoMeldung(meldung);
        }
    } catch (const std::exception& e) {
        FUmgebung.FehlerMelden("WettbewerbsResultateSenden", e.what());
    }
}

}  // namespace duzo::shell
