#pragma once
// The prize competition of the fair Schieber: a player logged in to the online service joins from
// the menu; each competition match is reported to the competition server. Reports wait in ciw.txt
// until the server took them; its reply updates the player's standing and the top-ten list.

#include <string>
#include <vector>

#include "common/datumzeit.h"
#include "common/meininifile.h"

namespace duzo::shell {

// What the competition needs of the program.
class TWettbewerbUmgebung {
  public:
    virtual ~TWettbewerbUmgebung() = default;
    virtual std::string EigenerName() = 0;
    // The whole day number of the UTC date.
    virtual int HeuteTag() = 0;
    virtual common::TDateTime LokaleZeit() = 0;
    virtual void FehlerMelden(const std::string& tag, const std::string& text) = 0;
    virtual void FehlerMeldung(const std::string& text) = 0;
    virtual void InfoMeldung(const std::string& text) = 0;
    virtual std::string StatusBox() = 0;
    virtual void StatusBoxSetzen(const std::string& text) = 0;
    virtual bool SendeAnOnlineClient(int befehl, const std::string& text) = 0;
};

class TWettbewerb {
  public:
    // `datenVerzeichnis` ends with "/"; `adresse` is the competition server's base address.
    TWettbewerb(std::string datenVerzeichnis, common::TMeinIniFile& optionen, TWettbewerbUmgebung& umgebung,
                std::string adresse, std::string aufgabe, int buildNummer);

    std::string Protokoll;  // "R" + round + "=" + points + "&" per round of the running match

    void WettbewerbsResultatMelden(const std::string& punkte, const std::string& sekunden);
    void WettbewerbsResultateSenden(bool zeigen);
    bool WettbewerbsResultateVorhanden();
    int WettbewerbZaehler();

  private:
    bool WettbewerbPosten(const std::string& zeile, std::string& fehler, std::string& antwort,
                          bool& angenommen);
    std::string D(const std::string& name) const { return FDaten + name; }
    // The report files look three days old after each write.
    void ZeitZurueckstellen(const std::string& name);

    std::string FDaten;
    common::TMeinIniFile& FOptionen;
    TWettbewerbUmgebung& FUmgebung;
    std::string FAdresse, FAufgabe;
    int FBuild;
};

}  // namespace duzo::shell
