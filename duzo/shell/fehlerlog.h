#pragma once
// The game program's error log and reports: errors_kva.txt (one block per caught error, with the
// table's state), errors.txt (reports of failures of the main loop), the mailing of both, the
// memory report memory.txt, the start log kvLog.txt and the experts' log. Every file is written in
// Windows-1252 with CR LF. FehlerLoggen may be called from any thread.

#include <atomic>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "duzo/shell/shelldienste.h"

namespace duzo::shell {

// The table's state as an error block prints it.
struct TFehlerLogZustand {
    int Modus = 11;  // KeinSpiel
    int CoiffeurTyp = 0;
    std::string Status = "?";  // name of the table state
    int StatusAufrufer = 0;    // caller number of its last change
    bool NetzSpiel = false;
    bool VServer = false;  // this program organises a relay-server table
    int Runde = 0;
    int WindowsShutdownZaehler = 0;
    int IOResult = 0;
    std::string Info;  // the rolling info buffer
};

// A mail with attachments (the program's mail service sends it).
struct TMailNachricht {
    std::string Betreff, Empfaenger, Text;
    std::vector<std::string> Anhaenge;
};

// Mail to the user's mail program; when none is available the error files wait for the server.
class TMailDienst {
  public:
    virtual ~TMailDienst() = default;
    virtual bool Verfuegbar() = 0;
    // True when the mail was handed over.
    virtual bool Senden(const TMailNachricht& mail) = 0;
};

// The status sheet printed at the end of an error report.
class TStatusblatt {
  public:
    virtual ~TStatusblatt() = default;
    virtual std::string StatusblattErstellen() = 0;
};

// What the error log needs of the program object.
class TFehlerLogUmgebung : public duzo::TBefehlsPost, public duzo::TMeldungsBoxen, public TDeinstallListe {
  public:
    virtual ~TFehlerLogUmgebung() = default;
    // Read on any thread that logs; the program takes the values as they are at that moment.
    virtual TFehlerLogZustand Zustand() = 0;
    // The boxes (main thread only).
    void FehlerMeldung(const std::string& text) override = 0;
    bool JaNeinFrage(const std::string& text) override = 0;
    // 100 minus the system's memory load.
    virtual int FreierSpeicherProzent() = 0;
    // Opens a file with its program.
    virtual void DateiOeffnen(const std::string& name) = 0;
    // Offers to look for an update first; true when the user took the offer.
    virtual bool UpdateAngebotGenommen() = 0;
    // The main window as a JPEG picture for an abort report, the game's codes written on it;
    // empty when it is hidden, minimised or the window system gives no picture.
    virtual std::vector<unsigned char> AbbruchBild() = 0;
    // [Error] CaseID of the options file increased and written back; the new value.
    virtual int FallNummerErhoehen() = 0;
};

// 100 minus the system's memory load.
int SystemFreierSpeicherProzent();

// Memory figures of the report: the C library's heap and the system's memory.
struct TSpeicherZahlen {
    std::uint64_t HeapBelegt = 0, HeapAdressraum = 0, HeapFrei = 0, HeapBloecke = 0;
    std::uint64_t Auslastung = 0;  // percent of memory in use
    std::uint64_t PhysGesamt = 0, PhysFrei = 0, AuslagerungGesamt = 0, AuslagerungFrei = 0;
    std::uint64_t AdressraumGesamt = 0, AdressraumFrei = 0;
};
TSpeicherZahlen SpeicherZahlenLesen();
// The memory report, lines joined by CR LF.
std::string SpeicherBericht(const TSpeicherZahlen& z);
// A byte count as "<n>KB" or "<n>MB", right-aligned in 8; blanks below 1 KB.
std::string GroessenText(std::uint64_t bytes);

class TFehlerLog : public TFehlerSenke {
  public:
    // `datenVerzeichnis` ends with "/".
    TFehlerLog(std::string datenVerzeichnis, TUhr& uhr, TFehlerLogUmgebung& umgebung, TMailDienst& mail,
               TStatusblatt& statusblatt);

    std::string ProgrammVersion;
    // On while [Log] Experten was set at start.
    bool ExpertenLogAn = false;

    // At the main window's creation: counter to 0, the start tick stamped, this thread is the
    // one that may show boxes.
    void Starten();

    // Logs the exception being handled (call inside a catch block). At most 20 entries a run.
    void FehlerLoggen(const std::string& tag, bool zeigen = false);
    // The same with a known message, for places without an exception.
    void FehlerLoggenText(const std::string& tag, const std::string& meldung, bool zeigen = false);
    void FehlerMelden(const std::string& tag, const std::string& meldung) override;
    void FehlerKurzLoggen(const std::string& text);

    int FehlerLogZaehler() const;
    std::string LetzteFehlermeldung() const;

    void FehlerberichtSchreiben(const std::string& fehlertext, const std::string& schritt);
    void FehlerdateienMailen();
    // The menu item "Fehlermeldungen an XYX senden".
    void FehlermeldungenSendenKlick();

    std::string SpeicherStatus(bool dateiSchreiben);
    // A screenshot of the main window for abort reports, saved as
    // kvOnline/tempFiles/abbruch/pic<case number>.jpg. False with an empty name when no picture
    // can be had (no case number is used then).
    bool AbbruchBildSpeichern(int& fallNummer, std::string& dateiName);

    void ExpertenLogSchreiben(const std::string& sektion, const std::string& schluessel,
                              const std::string& wert);
    void ExpertenLogLoeschen();

    std::string DateiName(const std::string& name) const { return FDatenVerzeichnis + name; }

  private:
    void Eintragen(const std::string& tag, const std::string& meldung, bool zeigen);
    std::string KopfZeile() const;

    std::string FDatenVerzeichnis;
    TUhr& FUhr;
    TFehlerLogUmgebung& FUmgebung;
    TMailDienst& FMail;
    TStatusblatt& FStatusblatt;

    mutable std::mutex FSperre;  // the counter, the last message and the appends of all threads
    int FZaehler = 0;
    std::string FLetzteMeldung;
    std::atomic<std::uint32_t> FStartTick{0};
    std::atomic<std::thread::id> FHauptThread{std::this_thread::get_id()};
};

// The start log kvLog.txt: rewritten at each start, open only while the main window is created;
// one line per step with the UTC second and millisecond. Errors are ignored.
class TStartLog {
  public:
    explicit TStartLog(TUhr& uhr) : FUhr(uhr) {}
    void Oeffnen(const std::string& datenVerzeichnis);
    void StartLogZeile(const std::string& text);
    void Schliessen();
    bool Offen() const { return FDatei.is_open(); }

  private:
    void Schreiben(const std::string& zeile);
    TUhr& FUhr;
    std::ofstream FDatei;
};

}  // namespace duzo::shell
