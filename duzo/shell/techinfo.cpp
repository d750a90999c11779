/*
 * Gathers a technical problem report from the data folder and sends it by one of three roads: the
 * online client, a mail, or an upload to the web server. TechInfoDateienSenden asks for consent,
 * writes the report files and copies of the settings without password lines, and then picks the
 * road; a mail that is unavailable or fails ends in WebServerSenden. The report number ties the
 * stages together, since it is part of the names under which files are written and later looked
 * up. Missing files are skipped on every road, but the web upload stops early without its status
 * sheet or a picture that was made.
 */
#include "duzo/shell/techinfo.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/ansitext.h"
#include "common/dateiersetzen.h"
#include "common/texte.h"
#include "duzo/shell/resultatposten.h"
#include "platform/http.h"
#include "platform/process.h"

namespace duzo::shell {

namespace fs = std::filesystem;

namespace {

// True for an existing regular file, so an empty path or a folder gives false. The error_code form
// keeps a file system error from throwing, which lets callers use this as a plain filter.
bool Da(const std::string& datei) {
    std::error_code ec;
    return !datei.empty() && fs::is_regular_file(datei, ec);
}

// Replaces the whole file and creates its folders first. A folder that cannot be made is not
// reported by itself: the stream then fails to open and the result is false. Binary mode keeps the
// "\r\n" of the callers' texts as it is.
bool BytesSchreiben(const std::string& datei, const std::string& inhalt) {
    std::error_code ec;
    fs::create_directories(fs::path(datei).parent_path(), ec);
    std::ofstream aus(datei, std::ios::binary | std::ios::trunc);
    aus << inhalt;
    return static_cast<bool>(aus);
}

// Raw bytes form-encoded as UrlKodieren encodes a text's Windows-1252 bytes.
std::string BytesKodieren(const std::string& bytes) {
    // The two conversions cancel out: byte 0xFC becomes the two UTF-8 bytes of "ü" here, and
    // UrlKodieren turns these back into the one byte before encoding it.
    return UrlKodieren(common::AnsiZuUtf8(bytes));
}

// Compares without regard to case or surrounding blanks, so " PW " matches. "pw" must be the whole
// key, while the longer words may stand anywhere in it, as in "MeinPasswort".
bool IstPasswortSchluessel(std::string schluessel) {
    schluessel = common::KleinText(common::Getrimmt(schluessel));
    if (schluessel == "pw") return true;
    for (const char* wort : {"passw", "pwd", "kennwort"})
        if (schluessel.find(wort) != std::string::npos) return true;
    return false;
}

}  // namespace

// Drops whole lines, key and value, and leaves the rest in order. Every kept line ends with "\r\n"
// whatever its ending was before, so the last line gains one if it had none.
std::string OhnePasswoerter(const std::string& iniText) {
    std::string aus;
    std::istringstream zeilen(iniText);
    for (std::string z; std::getline(zeilen, z);) {
        if (!z.empty() && z.back() == '\r') z.pop_back();
        const auto gleich = z.find('=');
        // Only the part before the first "=" is tested: "pw=abc" goes, "name=pw" stays. Section
        // headers stay even if they contain "=".
        if (gleich != std::string::npos && !z.starts_with("[") && IstPasswortSchluessel(z.substr(0, gleich)))
            continue;
        aus += z + "\r\n";
    }
    return aus;
}

TTechInfo::TTechInfo(std::string datenVerzeichnis, TTechInfoUmgebung& umgebung, std::string produkt)
    : FDaten(std::move(datenVerzeichnis)), FUmgebung(umgebung), FProdukt(std::move(produkt)) {}

// Posts one file as a form with name, length and data. False means the file is missing, the post
// failed or an exception was logged; exceptions derived from std::exception do not reach the
// caller, so one bad file cannot end a series of uploads.
bool TTechInfo::DateiAnServerSenden(platform::HttpClient& client, const std::string& datei) {
    try {
        if (!Da(datei)) return false;
        const std::string inhalt = common::DateiLesen(datei).value_or(std::string());
        // A file holding nothing but a line break counts as sent without a request. This matters
        // to WebServerSenden, which gives up when its first files return false.
        if (inhalt == "\r\n") return true;
        const std::string online = FUmgebung.OnlineBenutzerName();
        const std::string name = fs::path(datei).filename().string();
        // The upload name starts with the online name, or without one with the user's own name cut
        // to 20 characters. The cut is made on the Windows-1252 form, where a character is one
        // byte, so no UTF-8 sequence is split.
        const std::string hochladen =
            (online.empty() ? common::AnsiZuUtf8(common::Utf8ZuAnsi(FUmgebung.EigenerName()).substr(0, 20))
                            : online) +
            "_" + name;
        // laenge counts the raw bytes of the file, not the encoded ones: three umlauts in
        // Windows-1252 give laenge=3 although data is longer.
        const std::string body = "name=" + UrlKodieren(hochladen) +
                                 "&laenge=" + UrlKodieren(std::to_string(inhalt.size())) +
                                 "&data=" + BytesKodieren(inhalt);
        std::vector<std::string> antwort;
        std::string fehler;
        return HttpPosten(client, body.size() > 50000 ? 16000 : 10000, body, ProblemAdresse, antwort, fehler);
    } catch (const std::exception& e) {
        FUmgebung.FehlerMelden("SendeFileAnServer", e.what());
        return false;
    }
}

// Hands over the path, not the content, so the file has to stay in place after this call. The
// number in the command is the length of the path: "C:/d/a.txt" with art "x" gives
// "SENDEDATEI&x&10&C:/d/a.txt".
void TTechInfo::DateiAnOnlineClient(const std::string& art, const std::string& datei) {
    if (!Da(datei)) return;
    FUmgebung.SendeAnOnlineClient(250,
                                  "SENDEDATEI&" + art + "&" + std::to_string(datei.size()) + "&" + datei);
}

void TTechInfo::TechInfoDateienSenden(const std::string& wegGewuenscht, const std::string& art, bool fragen) {
    // A copy outside the try block, because the road may change below and the error report in the
    // catch names the one in use.
    std::string weg = wegGewuenscht;
    try {
        FUmgebung.InfoKanalSenden("Sende " + FProdukt + " Tech Infos", 238);
        // The user agrees first: nothing is collected for a report he does not want.
        std::string beschreibung;
        // With fragen the description dialog is also the consent; without it a yes/no question is
        // asked and beschreibung stays empty, so no memo is written and no "TP" is sent. Both
        // refusals return before any file is touched.
        if (fragen) {
            if (!FUmgebung.BeschreibungAbfragen(beschreibung)) return;
        } else if (!FUmgebung.SendenBestaetigen(
                       "Sollen die technischen Informationen (Statusblatt, Protokolle, "
                       "Einstellungen ohne Passwörter und ein Bild des Fensters) an " +
                       FProdukt + " gesendet werden?")) {
            return;
        }
        const std::string status = FUmgebung.Statusblatt();
        int fall = 0;
        std::string bild;
        // A screenshot that cannot be made is left out; the report goes on without it.
        if (!FUmgebung.AbbruchBild(fall, bild)) bild.clear();
        // The number set by AbbruchBild becomes the suffix of this report's files: 3 gives
        // status3.txt, prgms3.txt, forms3.txt and memotech3.txt. WebServerSenden gets the same n
        // to find them again.
        const std::string n = std::to_string(fall);
        const std::string abbruch = D("kvOnline/tempFiles/abbruch/");
        std::string prozesse;
        {
            std::vector<std::string> namen;
            for (const auto& p : platform::runningPrograms()) namen.push_back(p.name);
            std::sort(namen.begin(), namen.end());
            for (const auto& name : namen) prozesse += name + "\r\n";
        }
        std::string fenster;
        for (const auto& z : FUmgebung.FensterListe()) fenster += z + "\r\n";
        BytesSchreiben(abbruch + "prgms" + n + ".txt", common::Utf8ZuAnsi(prozesse));
        BytesSchreiben(abbruch + "forms" + n + ".txt", common::Utf8ZuAnsi(fenster));
        BytesSchreiben(abbruch + "status" + n + ".txt", common::Utf8ZuAnsi(status));
        const std::pair<const char*, const char*> kopien[] = {
            {"optionen.txt", "kvOnline/tempFiles/optionen.txt"},
            {"kvOnline/werte.txt", "kvOnline/tempFiles/werte.txt"},
            {"kvOnline/netzfehler.txt", "kvOnline/tempFiles/netzfehler.txt"}};
        // The file list below names these copies, not their sources, so the password lines stay
        // behind. When a source is missing its old copy is deleted, or the report would carry one
        // from an earlier run.
        for (const auto& [von, nach] : kopien) {
            if (Da(D(von))) {
                BytesSchreiben(D(nach), OhnePasswoerter(common::DateiLesen(D(von)).value_or(std::string())));
            } else {
                DateiLoeschen(D(nach));
            }
        }
        FUmgebung.InfoKanalSenden("Dateien erstellt:", 239);
        const std::string memo = D("kvOnline/tempFiles/memotech" + n + ".txt");
        // WebServerSenden uploads the memo whenever it exists, so one left under the same number
        // has to go when there is no description. The mail carries the description in its text
        // instead.
        if (beschreibung.empty()) {
            DateiLoeschen(memo);
        } else {
            BytesSchreiben(memo, common::Utf8ZuAnsi(beschreibung));
        }
        // Without a mail service, a connected user with an online name goes straight to the web
        // server. An "email" request that fails this test still gets there, because gesendet stays
        // false below.
        if (weg != "kvOnline" && FUmgebung.IstOnlineVerbunden() && !FUmgebung.Mail().Verfuegbar() &&
            !FUmgebung.OnlineBenutzerName().empty()) {
            FUmgebung.InfoKanalSenden(
                "Keine MAPI Schnittstelle => Server Upload der Daten von " + FUmgebung.OnlineBenutzerName(),
                240);
            weg = "WebServer";
        }
        const std::vector<std::string> dateien = {
            abbruch + "status" + n + ".txt",
            bild,
            abbruch + "prgms" + n + ".txt",
            abbruch + "forms" + n + ".txt",
            D("kvOnline/tempFiles/optionen.txt"),
            D("kvOnline/tempFiles/werte.txt"),
            D("kvOnline/tempFiles/netzfehler.txt"),
            D("nachposten1.txt"),
            D("nachposten2.txt"),
            D("backupnachposten1.txt"),
            D("backupnachposten2.txt"),
            D("vproto.txt"),
            D("errors.txt"),
            D("errors_kva.txt"),
            D("kvOnline/errors_kvo.txt"),
            D("update.txt"),
            D("updateinfo.txt"),
            D("kvOnline/tempFiles/Verbindungen/dserr.txt"),
            D("kvLog.txt"),
            D("kvOnline/subdircheckerr.txt"),
        };
        // The channel gets all the names, including files that do not exist; the existence test
        // comes with the sending. Only an empty path, that of a missing picture, is left out.
        for (const auto& d : dateien)
            if (!d.empty()) FUmgebung.InfoKanalSenden(d, 0);
        if (bild.empty()) FUmgebung.InfoKanalSenden("no pic", 241);
        if (weg == "kvOnline") {
            for (const auto& d : dateien) DateiAnOnlineClient(art, d);
            for (int i = 1; i <= 4; ++i) {
                const std::string in = D("kvOnline/tempFiles/tcp/indat" + std::to_string(i) + ".txt");
                // Here the indat file decides for the pair: without it the outdat file is not
                // offered either. The mail and the web upload test the two separately.
                if (!Da(in)) continue;
                FUmgebung.InfoKanalSenden(in, 242);
                DateiAnOnlineClient(art, in);
                DateiAnOnlineClient(art, D("kvOnline/tempFiles/tcp/outdat" + std::to_string(i) + ".txt"));
            }
        } else if (weg == "email") {
            bool gesendet = false;
            if (FUmgebung.Mail().Verfuegbar()) {
                TMailNachricht mail;
                mail.Betreff = FProdukt + " - Technisches Problem";
                mail.Empfaenger = InfoMail;
                mail.Text =
                    "Es ist ein technisches Problem aufgetreten.\nNähere Beschreibung des Problems (bitte "
                    "ausfüllen - Danke!):\n\n" +
                    beschreibung;
                for (const auto& d : dateien)
                    if (Da(d)) mail.Anhaenge.push_back(d);
                for (int i = 1; i <= 4; ++i)
                    for (const char* seite : {"indat", "outdat"}) {
                        const std::string d =
                            D("kvOnline/tempFiles/tcp/" + std::string(seite) + std::to_string(i) + ".txt");
                        if (Da(d)) mail.Anhaenge.push_back(d);
                    }
                // The main window is hidden just for the mail call and shown again whatever its
                // result.
                FUmgebung.HauptfensterVerstecken(true);
                gesendet = FUmgebung.Mail().Senden(mail);
                FUmgebung.HauptfensterVerstecken(false);
                if (gesendet) FUmgebung.MailGesendetMerken();
            }
            if (!gesendet) {
                FUmgebung.InfoKanalSenden("MAPI nicht OK!", 243);
                WebServerSenden(bild, n);
            }
        } else if (weg == "WebServer") {
            WebServerSenden(bild, n);
        }
        if (!beschreibung.empty()) FUmgebung.SendeAnOnlineClient(250, "TP");
    } catch (const std::exception& e) {
        FUmgebung.FehlerMelden("SendeInfosAnTavolina via=" + weg, e.what());
    }
    // Repeats the showing for the case that an exception left the try block while the window was
    // hidden for the mail.
    FUmgebung.HauptfensterVerstecken(false);
}

// Sends the report over one shared client, in order of importance, with the progress in the status
// box. False means that the status sheet or the picture did not get through.
bool TTechInfo::WebServerSenden(const std::string& bild, const std::string& n) {
    platform::HttpClient client;
    const std::string abbruch = D("kvOnline/tempFiles/abbruch/");
    auto senden = [&](const std::string& datei) { return Da(datei) && DateiAnServerSenden(client, datei); };
    FUmgebung.StatusBoxSetzen("Sende TechInfos an Server - bitte warten...");
    const bool statusOk = senden(abbruch + "status" + n + ".txt");
    FUmgebung.StatusBoxSetzen("Sende TechInfos an Server - 10% gesendet ...");
    // No picture counts as success, but a named picture whose file is missing counts as a failure.
    // It is tried even when the status sheet has failed, and the decision follows after both.
    const bool bildOk = bild.empty() || senden(bild);
    if (!statusOk || !bildOk) {
        FUmgebung.StatusBoxSetzen("TechInfos - Senden abgebrochen");
        return false;
    }
    struct TSchritt {
        const char* text;
        std::vector<std::string> dateien;
    };
    const TSchritt schritte[] = {
        {"Sende TechInfos an Server - 30% gesendet ...",
         {D("kvOnline/tempFiles/memotech" + n + ".txt"), abbruch + "prgms" + n + ".txt",
          abbruch + "forms" + n + ".txt", D("kvOnline/tempFiles/optionen.txt")}},
        {"Sende TechInfos an Server - 40% gesendet ...",
         {D("kvOnline/tempFiles/werte.txt"), D("kvOnline/tempFiles/netzfehler.txt"), D("nachposten1.txt"),
          D("nachposten2.txt"), D("backupnachposten1.txt")}},
        {"Sende TechInfos an Server - 50% gesendet ...", {D("backupnachposten2.txt"), D("vproto.txt")}},
        {"Sende TechInfos an Server - 60% gesendet ...",
         {D("errors.txt"), D("errors_kva.txt"), D("kvOnline/errors_kvo.txt")}},
        {"Sende TechInfos an Server - 80% gesendet ...",
         {D("update.txt"), D("updateinfo.txt"), D("kvOnline/tempFiles/Verbindungen/dserr.txt"),
          D("kvLog.txt"), D("kvOnline/subdircheckerr.txt")}},
    };
    for (const auto& s : schritte) {
        FUmgebung.StatusBoxSetzen(s.text);
        // The result is not looked at: these files are extras, and a missing or refused one must
        // not keep the later ones back.
        for (const auto& d : s.dateien) senden(d);
    }
    FUmgebung.StatusBoxSetzen("Sende TechInfos an Server - 90% gesendet ...");
    for (int i = 1; i <= 4; ++i) {
        senden(D("kvOnline/tempFiles/tcp/indat" + std::to_string(i) + ".txt"));
        senden(D("kvOnline/tempFiles/tcp/outdat" + std::to_string(i) + ".txt"));
        // The four rounds show 92, 94, 96 and 98 percent, each after its pair has been tried.
        FUmgebung.StatusBoxSetzen("Sende TechInfos an Server - " + std::to_string(90 + 2 * i) +
                                  "% gesendet ...");
    }
    FUmgebung.StatusBoxSetzen("Alle TechInfos wurden an den Server übermittelt - Besten Dank!");
    return true;
}

}  // namespace duzo::shell
