#pragma once
// Small services of the main window's unit that the whole game program uses: the data folder,
// "&"-fields, message boxes, clocks and the card display's pacing, locale-free number reading,
// file helpers, the process priority and a few one-off routines. Plain C++; what they need of the
// program around them comes through TShellKontext, the clocks through TUhr, so a test sets both.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "common/datumzeit.h"
#include "duzo/engine/umgebung/grunddienste.h"
#include "duzo/engine/umgebung/onlinelink.h"
#include "duzo/engine/umgebung/tischlink.h"

namespace common {
class TIniDatei;
}

namespace duzo::shell {

// The clocks of the program. MonotonMs counts from the machine's start, like the tick the online
// client subtracts from UTC to give its time base; it is 64 bits wide and never wraps. The 32-bit
// tick of the system (GetTickCount) is its low half.
class TUhr : public duzo::TTickUhr {
  public:
    virtual std::uint64_t MonotonMs() = 0;
    virtual common::TDateTime SystemzeitUTC() = 0;  // to the millisecond
    virtual common::TDateTime LokaleZeit() = 0;
    // The program's clock really sleeps.
    void Schlafen(std::uint32_t ms) override = 0;
    std::uint32_t TickZahl() override { return GetTickCount(); }
    std::uint32_t GetTickCount() { return static_cast<std::uint32_t>(MonotonMs()); }
};

// The machine's clocks (the platform's monotonic clock, system time, local time zone).
TUhr& SystemUhr();

// What the logs report about: one entry in the error log. The error log implements it; units
// that log take it as a reference, so tests can record the entries.
class TFehlerSenke {
  public:
    virtual ~TFehlerSenke() = default;
    // Called inside a catch block or with a known message; `meldung` is the error's text.
    virtual void FehlerMelden(const std::string& tag, const std::string& meldung) = 0;
};

// The info channel to the online client (command 254 of the local link): the online link's
// role. Until the link exists the program plugs in an object that drops the texts.
using TInfoKanal = duzo::TInfoKanal;

// Date and time as the program writes them into its logs: "dd.mm.yyyy" and "hh:nn:ss".
using common::DatumText;
using common::ZeitText;

// Appends the UTF-8 text to the file in Windows-1252, creating it when missing; false on failure.
bool AnsiAnhaengen(const std::string& datei, const std::string& text);
// Replaces the file (a new file beside it, renamed over) with the UTF-8 text in Windows-1252; false
// on failure.
bool AnsiSchreiben(const std::string& datei, const std::string& text);

using TDeinstallListe = duzo::TDeinstallListe;

// What the services need of the program object, with the two links (a networked table is up:
// IstNetzSpiel; the local link to the online client: IstOnlineVerbunden). The table is repainted
// through the display role (the play mode changed).
class TShellKontext : public duzo::TNetzLage,
                      public duzo::TOnlineLink,
                      public duzo::TMeldungsBoxen,
                      public duzo::TTischBild,
                      public TDeinstallListe {
  public:
    virtual ~TShellKontext() = default;
    void InfoMeldung(const std::string& text) override = 0;
    bool JaNeinFrage(const std::string& text) override = 0;
    // True when a form of that component name is open (the name is compared without case).
    virtual bool FormularOffen(const std::string& name) = 0;
    // Sets the priority class of the own process; false on failure.
    virtual bool ProzessPrioritaetSetzen(int klasse) = 0;
    // Opens a document or an address with the desktop's handler; false on failure.
    virtual bool ShellOeffnen(const std::string& adresse) = 0;
    // Milliseconds between two paced displays ([KSpeed] Weishoehe).
    virtual int PanelIntervall() = 0;
};

// Splits off the field before the first separator: head = the text before it, text = the rest
// after it; without a separator head = the whole text and the text becomes empty.
void TeilAbtrennen(std::string& text, char trenner, std::string& kopf);

// A number written with "." or "," as decimal separator, read the same under any locale;
// a text that is no number gives 0 and logs "strtofloatk a=" + the text.
double StrToFloatK(std::string_view text, TFehlerSenke* log = nullptr);
// The digits of the text in order, read as a decimal number (0 when none).
std::int64_t ZiffernZuZahl(std::string_view text);
// Deletes the file (name trimmed) when it exists; errors are ignored. Safe from any thread.
void DateiLoeschen(std::string_view name);
// Makes the folder (one trailing separator removed) the current folder; false on failure.
bool InVerzeichnisWechseln(std::string_view ordner);

// Enumeration names of spielart and TCoiffeurTyp ("?" outside the enumeration).
std::string SpielartName(int modus);
std::string CoiffeurTypName(int typ);

// The operating system as "text" and platform number. Windows versions are named as the
// system names them; other systems give their own name and release.
std::string WindowsVersionTextAus(int plattform, int major, int minor, int build,
                                  const std::string& servicePack);
void WindowsVersionText(int& plattform, std::string& text);

// The state of a Best-of Schieber match that chooses the next leader.
struct TBestOfStand {
    bool Aktiv = false;
    int Spiele = 1;
    int SiegeTeam1 = 0, SiegeTeam2 = 0;
    // The match mode and the winner of the last game agree as the match settings say.
    bool ModusPasstZumSieger = false;
};
// The seat that leads the next game (0 = no choice), drawn by the parity of the tick.
int BestOfVorhandWaehlen(const TBestOfStand& stand, std::uint32_t tick);

// The menu item "test trump signs": the sign to draw now; n starts at 9 and advances by one.
int TrumpfTestNaechstes(std::uint8_t& n);
// The command-line parameters, each followed by a line break.
std::string ParameterText(const std::vector<std::string>& parameter);

class TShellDienste {
  public:
    // `datenVerzeichnis` and `programmOrdner` end with "/".
    TShellDienste(std::string datenVerzeichnis, std::string programmOrdner, TUhr& uhr, TShellKontext& kontext,
                  TFehlerSenke& log);

    const std::string& DatenVerzeichnis() const { return FDatenVerzeichnis; }
    const std::string& ProgrammOrdner() const { return FProgrammOrdner; }
    TUhr& Uhr() { return FUhr; }

    void InfoMeldung(const std::string& titel, const std::string& text);
    bool JaNeinFrage(const std::string& titel, const std::string& text);

    // Clocks, callable from any thread. JetztUTC rests on the 64-bit clock: no jump when the
    // 32-bit tick wraps.
    common::TDateTime SystemzeitUTC();
    common::TDateTime JetztUTC();
    double TickZahl();
    // UTC date-time sent by the online client; 0 = none.
    void ZeitbasisSetzen(common::TDateTime basis);
    common::TDateTime Zeitbasis() const { return FZeitbasis.load(); }

    // The tournament clock: start date-time and the tick's low 30 bits at its start.
    void TurnierUhrStarten(common::TDateTime start);
    void TurnierUhrStoppen() { FTurnierUhrLaeuft = false; }
    common::TDateTime TurnierLaufzeit();

    // Display pacing.
    void PanelWarten();
    void AnimationsUhrStarten();
    double AnimationsAnteil(double dauerMs);
    // Milliseconds until the next card may be laid, from the tick of the last laid card.
    int ZeitBisNaechsteKarte(std::uint32_t letzteKarteTick, int stichZaehler);
    void DenkzeitMerken(int ms);
    int LaengsteDenkzeit() const { return FLaengsteDenkzeit; }

    bool IstFensterOffen(const std::string& name);

    // Play mode of the table: 0 offline tournament, 1 named player, 2 free play, 3 networked.
    void SetzeSpielmodus(std::uint8_t modus);
    std::uint8_t Spielmodus() const { return FSpielmodus; }
    std::uint8_t VorherigerSpielmodus() const { return FVorherigerSpielmodus; }

    void SetzeProzessPrioritaet(int klasse);
    bool PrioritaetFehler() const { return FPrioritaetFehler; }

    bool ImBrowserOeffnen(const std::string& adresse);
    // The program to start again after an update.
    std::string NeustartProgramm();
    // [Allgemein] ExpressWeis into the flag; then whether express Weis applies at this table.
    bool ExpressWeisAktiv(const common::TIniDatei& optionen, bool& expressWeis);
    // Shows and deletes the message files jmess0.txt, jmess1.txt, ... of the data folder.
    bool MeldungsDateienZeigen();

    // The rolling info buffer of the error log and the reports: "mm:ss,zzz " + text + CR LF per
    // entry, its last 500 characters kept by dropping whole first lines. Safe from any thread.
    void InfoPufferAnfuegen(const std::string& text);
    std::string InfoPuffer() const;

  private:
    std::string FDatenVerzeichnis, FProgrammOrdner;
    TUhr& FUhr;
    TShellKontext& FKontext;
    TFehlerSenke& FLog;

    int FLetztePrioritaet = 2;  // no class of the system, so the first request is always made
    bool FPrioritaetFehler = false;
    std::uint32_t FPanelStempel = 0;
    std::uint32_t FAnimationsStart = 0;
    int FLaengsteDenkzeit = 0;
    std::atomic<common::TDateTime> FZeitbasis{0};  // set on the GUI thread, read by workers through JetztUTC
    bool FTurnierUhrLaeuft = false;
    common::TDateTime FTurnierStart = 0;
    std::uint32_t FTurnierStartTick = 0;
    std::uint8_t FSpielmodus = 0, FVorherigerSpielmodus = 0;
    mutable std::mutex FInfoSperre;
    std::string FInfoPuffer;
};

}  // namespace duzo::shell
