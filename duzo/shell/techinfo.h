#pragma once
// Problem reports: the files support needs (status sheet, process list, screenshot, settings
// copies without passwords, logs, re-post queues, link buffers) and the three roads they take:
// mail, form posts to the problem-report script of the web server, or the online client. A report
// leaves the machine only after the user agreed to it.

#include <string>
#include <vector>

#include "duzo/shell/fehlerlog.h"

namespace platform {
class HttpClient;
}

namespace duzo::shell {

// What a report needs of the program.
class TTechInfoUmgebung {
  public:
    virtual ~TTechInfoUmgebung() = default;
    virtual void InfoKanalSenden(const std::string& text, int quelle) = 0;
    virtual void FehlerMelden(const std::string& tag, const std::string& text) = 0;
    virtual void StatusBoxSetzen(const std::string& text) = 0;
    virtual std::string Statusblatt() = 0;
    // The screenshot of the main window; false when none could be made.
    virtual bool AbbruchBild(int& fallNummer, std::string& datei) = 0;
    // The description window: true with the text when the user sends, false when he cancels.
    virtual bool BeschreibungAbfragen(std::string& beschreibung) = 0;
    // The user's yes to a report that would otherwise go without a question.
    virtual bool SendenBestaetigen(const std::string& text) = 0;
    virtual TMailDienst& Mail() = 0;
    virtual bool IstOnlineVerbunden() = 0;
    virtual bool SendeAnOnlineClient(int befehl, const std::string& text) = 0;
    virtual std::string OnlineBenutzerName() = 0;
    virtual std::string EigenerName() = 0;
    virtual void HauptfensterVerstecken(bool versteckt) = 0;
    virtual void MailGesendetMerken() = 0;
    virtual std::vector<std::string> FensterListe() = 0;
};

// The copy of a settings file without the lines of stored passwords (keys that name a password).
std::string OhnePasswoerter(const std::string& iniText);

class TTechInfo {
  public:
    // `datenVerzeichnis` ends with "/"; `produkt` names the product in texts.
    TTechInfo(std::string datenVerzeichnis, TTechInfoUmgebung& umgebung, std::string produkt);

    std::string ProblemAdresse;  // the problem-report script
    std::string InfoMail;        // the edition's info address

    // way: "email", "WebServer" or "kvOnline"; kind: the online client's file kind.
    void TechInfoDateienSenden(const std::string& weg, const std::string& art, bool fragen);
    bool DateiAnServerSenden(platform::HttpClient& client, const std::string& datei);

  private:
    std::string D(const std::string& name) const { return FDaten + name; }
    void DateiAnOnlineClient(const std::string& art, const std::string& datei);
    bool WebServerSenden(const std::string& bild, const std::string& n);

    std::string FDaten;
    TTechInfoUmgebung& FUmgebung;
    std::string FProdukt;
};

}  // namespace duzo::shell
