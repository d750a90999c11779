/*
 * Wires the program together: the form owns the table, the logs and the computer players and gives
 * them adapters, each holding a reference to the form, through which they reach the rest. The
 * table works on timer values of its own; TimerAbgleichen copies them to the platform timers,
 * whose ticks in turn drive the table. Commands are posted to the form's window handle and so run
 * later, not inside the caller. Services the caller does not supply are created in the
 * constructor, and the parts that need settings wait until OptionenIni exists.
 */
#include "duzo/shell/tavolinaform.h"

#include "duzo/shell/brettanbindung.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "common/altedateienweg.h"
#include "common/ansitext.h"
#include "common/anwendungsdatendir.h"
#include "common/dateiersetzen.h"
#include "common/datumzeit.h"
#include "common/klversioninfo.h"
#include "common/texte.h"
#include "duzo/engine/zufall.h"
#include "duzo/schieber/denklog.h"
#include "duzo/shell/ablaufdatei.h"
#include "duzo/shell/befehl.h"
#include "duzo/shell/kartensatz.h"
#include "duzo/shell/onlinelinkanbindung.h"
#include "duzo/shell/programmdatendienste.h"
#include "duzo/shell/programmnetzdienste.h"
#include "duzo/shell/programmupdatedienste.h"
#include "duzo/shell/startpanelsteuerung.h"
#include "duzo/shell/statusblatt.h"
#include "duzo/table/stoppuhr.h"
#include "platform/clock.h"
#include "platform/desktoplink.h"
#include "platform/mail.h"
#include "platform/messagebox.h"

namespace duzo::shell {

// The table reaches the shell through this: the program's services, the seats' names and the
// table's dialogs. The table window, once it exists, is the table's display.
class TTavolinaForm::TTischAnbindung : public TProgrammDienste,
                                       public TSitzNamen,
                                       public TMitProgrammBoxen<TTischDialoge, true> {
  public:
    // Stores the reference and nothing more: the form is still being built when this runs, so its
    // other members must not be used here.
    explicit TTischAnbindung(TTavolinaForm& f) : F(f) {}

    // ------------------------------------------------ program services
    void FehlerLoggen(const std::string& text) override {
        // A set current_exception means the call comes from inside a catch block, and the log gets
        // the call meant for that. Otherwise the text serves as both tag and message.
        if (std::current_exception()) {
            F.FehlerLog.FehlerLoggen(text);
        } else {
            F.FehlerLog.FehlerLoggenText(text, text);
        }
    }
    bool BefehlPosten(int befehl, std::int64_t parameter) override {
        return F.BefehlPosten(befehl, parameter);
    }
    void DeinstallDateiMerken(const std::string& name) override { F.Daten.DeinstallDateiMerken(name); }
    std::optional<std::string> EinstellungLesen(const std::string& abschnitt,
                                                const std::string& schluessel) override {
        // A missing key answers nullopt, an existing but empty one an empty string, so the caller
        // can tell the two apart. Without open options each key counts as missing.
        if (!F.OptionenIni || !F.OptionenIni->ValueExists(abschnitt, schluessel)) return std::nullopt;
        return F.OptionenIni->ReadString(abschnitt, schluessel, "");
    }
    bool EinstellungSchreiben(const std::string& abschnitt, const std::string& schluessel,
                              const std::string& wert) override {
        // false tells the caller that there are no options to write to, so the value has not been
        // kept.
        if (!F.OptionenIni) return false;
        F.OptionenIni->WriteString(abschnitt, schluessel, wert);
        return true;
    }
    void EinstellungAbschnittLoeschen(const std::string& abschnitt) override {
        if (F.OptionenIni) F.OptionenIni->EraseSection(abschnitt);
    }
    std::optional<std::string> AblaufcodeWert(const std::string& name) override {
        return F.Ablaufcode.AblaufcodeWert(name);
    }
    void AblaufcodeZeileMerken(const std::string& eintrag) override {
        F.Ablaufcode.AblaufcodeZeileMerken(eintrag);
    }
    void AblaufcodeLoeschen() override { F.Ablaufcode.AblaufcodeLoeschen(); }
    void SpielCodeLoeschen() override { F.Ablaufcode.SpielCode.clear(); }
    void AblaufcodeStichPruefen(TTisch& tisch) override { F.Ablaufcode.AblaufcodeStichPruefen(tisch.Spiel); }
    void TurnierspielDateienLoeschen() override { F.Ablaufcode.TurnierspielDateienLoeschen(); }
    void TurnierMeldungZuruecksetzen() override {
        // online tournament: forgets the remembered report of a tournament game to the result server
    }
    // Both seeds of a deal read the program's clock, so a clock put in its place replays the deals.
    void ZufallAusUhr() override {
        // The milliseconds are narrowed to 32 bits. That is enough for a seed, which only has to
        // differ from deal to deal and is not read back as a time.
        ZufallsStartwertSetzen(
            static_cast<std::int32_t>(common::DateTimeZuUnixMillisekunden(F.Uhr.LokaleZeit())));
    }
    std::int32_t MinutenSeitJahresbeginn() override {
        return common::MinutenSeitJahresbeginn(F.Uhr.LokaleZeit());
    }
    std::uint32_t TickZahl() override { return F.Uhr.GetTickCount(); }
    void Schlafen(std::uint32_t ms) override { F.Uhr.Schlafen(ms); }
    void InfoPufferAnfuegen(const std::string& text) override { F.Dienste.InfoPufferAnfuegen(text); }
    void ExpertenLogLoeschen() override { F.FehlerLog.ExpertenLogLoeschen(); }
    void ExpertenLogSchreiben(const std::string& sektion, const std::string& schluessel,
                              const std::string& wert) override {
        F.FehlerLog.ExpertenLogSchreiben(sektion, schluessel, wert);
    }
    void FehlerberichtSchreiben(const std::string& text) override {
        F.FehlerLog.FehlerberichtSchreiben(text, F.Tisch.Timer1Ablauf());
    }
    std::string EditionsText(int art) override { return shell::EditionsText(F.Edition.Edition, art); }
    bool ProtokollAktiv() override { return F.Protokoll.An; }
    void ProtokollSenden(const std::string& text) override {
        // The protocol decides with the table's state whether there is a line at all; an empty one
        // is not sent.
        const std::string zeile = F.Protokoll.Zeile(F.Tisch.TischStatus, text);
        if (!zeile.empty()) F.Netz.SendeAnOnlineClient(250, zeile, false);
    }
    void KartenSpeichern(const TSpielSituation& s) override { F.KartenSpeichern(s); }
    void MeldungSpeichern(const TSpielSituation& s, const std::string& text) override {
        F.MeldungSpeichern(s, text);
    }
    void TrumpfartGespieltZaehlen(int trumpf, bool geschoben) override {
        // These counts are mere statistics, so a failure is logged and does not interrupt the
        // game.
        try {
            const std::string datei = F.DatenVerzeichnis + "vfach_gesp.txt";
            F.Daten.DeinstallDateiMerken(datei);
            common::TMeinIniFile zaehler(datei, F.OptionenDienste);
            const std::string bewertung = F.Tisch.RegelnAktuell().SchieberBewertungsText();
            const std::string name = TrumpfName(trumpf);
            // Reads the count, adds one and writes it back. A trump without an entry starts from
            // the default 0 and gets 1.
            auto zaehlen = [&](const std::string& abschnitt) {
                zaehler.WriteInteger(abschnitt, name, zaehler.ReadInteger(abschnitt, name, 0) + 1);
            };
            // A pushed game is counted in both sections, so "_geschoben" is a part of "_insgesamt"
            // and not its counterpart.
            zaehlen(bewertung + "_insgesamt");
            if (geschoben) zaehlen(bewertung + "_geschoben");
            zaehler.UpdateFile();
        } catch (...) {
            F.FehlerLog.FehlerLoggen("vfach_gesp");
        }
    }
    void DenkzeitMerken(int ms) override { F.Dienste.DenkzeitMerken(ms); }
    void SchieberErgebnisEintragen(bool coiffeur, const ProSitz<std::int32_t>&) override {
        F.Tisch.SchieberErgebnisBuchen(coiffeur);
    }
    // The course of the game, unless [Allgemein] Schieberfile is off.
    void SchieberRundeGespeichert(const TSpielSituation& s) override {
        // A missing setting counts as on, because the default is true; a missing options object
        // means that nothing is written.
        if (!F.OptionenIni || !F.OptionenIni->ReadBool("Allgemein", "Schieberfile", true)) return;
        const TRegeln& regeln = F.Tisch.RegelnAktuell();
        const std::string datei =
            F.DatenUnterordner("schieber\\ablauf") + AblaufDateiName(s, regeln, F.Netz.IstNetzSpiel());
        // Collects marks of the steps passed. It goes into the error text below, which shows how
        // far the writing got.
        std::string schritte = "0";
        try {
            F.Daten.DeinstallDateiMerken(datei);
            const TSchieber& sch = F.Tisch.Schieber();
            // The first character tells the kind of target, "1" for rounds and "0" for points: 12
            // rounds give "112", 1000 points give "01000".
            const std::string ziel = sch.ZielrundenAktiv ? "1" + std::to_string(sch.Zielrunden)
                                                         : "0" + std::to_string(regeln.Zielpunkte);
            common::TMeinIniFile ablauf(datei, F.OptionenDienste);
            AblaufEintragen(ablauf, s, regeln, ziel, schritte);
            ablauf.UpdateFile();
            schritte += "7";
        } catch (...) {
            F.FehlerLog.FehlerLoggen("Ablaufspeichern s=" + schritte);
            // The file is removed so that no partly written course stays behind. With the
            // error_code a failed removal does not throw out of this catch block.
            std::error_code ec;
            std::filesystem::remove(datei, ec);
        }
    }
    // One stopwatch for the whole program over its tick counter.
    void Stoppuhr(const std::string& befehl) override { FStoppuhr.Befehl(befehl, F.Uhr.GetTickCount()); }
    std::string StoppuhrText() override { return FStoppuhr.Text(); }

    // ------------------------------------------------ names
    std::string SitzName(int sitz) override {
        // In the offline tournament the seats carry the names of the stage's table.
        if (F.Tisch.Spielmodus == 0)
            if (auto name = F.Tisch.Turnier.SitzName(sitz)) return *name;
        // At a networked table the people's names stand at their positions.
        if (auto name = F.Netz.NetzSitzName(sitz); !name.empty()) return name;
        // Last in the order of names: the tournament's, the network's, the player's own for seat
        // 1, then the standard name. An empty own name falls through to the standard one as well.
        return sitz == 1 && !F.Sitz1Name.empty() ? F.Sitz1Name : StandardSitzName(sitz);
    }

    // ------------------------------------------------ dialogs
    void InfoMeldungMitTitel(const std::string& titel, const std::string& text) override {
        platform::messageBoxInformation(titel, text);
    }
    void ZuwenigSpeicherMelden() override { F.ZuwenigSpeicherMelden(); }
    bool CoiffeurEntscheidungFaellig(TTisch& tisch) override {
        // The game kind is checked first, so the Schieber object is not asked about a Coiffeur
        // decision during other games.
        return tisch.Modus == AlveraSchieber && tisch.Schieber().CoiffeurEntscheidungFaellig(tisch);
    }
    void AbHierVorbereiten(TTisch&) override {
        // results window: the players' memos and the results cleared before "Ab hier!" goes back
    }
    void OffeneFormulareSchliessen(int modus) override {
        // Sent before the closing starts, so the info channel has the note even if a form makes
        // trouble while it closes.
        F.Netz.InfoKanalSenden("Schliesse offene Formulare", 253);
        F.Fenster.OffeneFormulareSchliessen(modus);
    }
    void NamenEingabeZeigen() override {
        if (F.StartPanelRolle) F.StartPanelRolle->NamenEingabeZeigen();
    }
    void WettbewerbsStartZeigen() override {
        if (F.StartPanelRolle) F.StartPanelRolle->WettbewerbsStartZeigen();
    }
    void NamenEingabeVerbergen() override {
        // The offline tournament names its players itself: the start panel goes while it runs.
        // A named player's game hides the panel through its own Start.
        if (F.StartPanelRolle && F.Tisch.Spielmodus == 0) F.StartPanelRolle->Fenster->hide();
    }
    void NamenListeNeuLaden() override {
        if (F.StartPanelRolle) F.StartPanelRolle->NamenListeNeuLaden();
    }
    std::string PasswortText() override {
        auto* p = F.StartPanelRolle;
        // No panel, or a panel without its window, counts as an empty password.
        return p && p->Fenster ? p->Fenster->PasswortBox()->text().toStdString() : std::string();
    }
    void PasswortSetzen(const std::string& text) override {
        if (auto* p = F.StartPanelRolle; p && p->Fenster)
            p->Fenster->PasswortBox()->setText(QString::fromStdString(text));
    }
    // The offline tournament runs on the table's own steps: the kind's set-up, the first deal, and
    // every game of the list in turn.
    void SpielartMenuWaehlen(TTisch& tisch, spielart art) override {
        // The window's menu is tried first; only if it does not take the kind is the table set
        // directly, so the choice is made in either case.
        if (!F.Fenster.SpielartMenuWaehlen(art)) tisch.SpielWaehlen(art);
    }
    // Goes through the table's own button handler, so the tournament start takes the same path as
    // a press of that button.
    void TurnierStartDruecken(TTisch& tisch) override { tisch.HButton1Click(); }
    void TurnierFensterZeigen(TTisch&) override { F.Fenster.TurnierFensterZeigen(); }

  private:
    TTavolinaForm& F;
    table::TStoppuhr FStoppuhr{};
};

// The error log reaches the program through this. Zustand is asked on any thread that logs,
// but only the GUI thread reads the table: another thread gets the state as the GUI thread last
// saw it (after each event it handled).
class TTavolinaForm::TLogAnbindung : public TMitProgrammBoxen<TFehlerLogUmgebung, false> {
  public:
    // Remembers the creating thread as the GUI thread. The form must therefore be created on the
    // thread that runs the table, or Zustand would read the table from the wrong one.
    explicit TLogAnbindung(TTavolinaForm& f) : F(f), FGuiThread(std::this_thread::get_id()) {}
    TFehlerLogZustand Zustand() override {
        // The GUI thread branches off before the lock is taken: Merken locks the same mutex, and
        // one thread must not lock a std::mutex twice.
        if (std::this_thread::get_id() == FGuiThread) return Merken();
        std::lock_guard sperre(FSperre);
        return FLetzter;
    }
    // Reads the table on the GUI thread and keeps the state for the other threads.
    TFehlerLogZustand Merken() {
        // The state is gathered without the lock, which covers just the copy into FLetzter. Other
        // threads may get a slightly older state, but not a mixture of two.
        TFehlerLogZustand z;
        z.Modus = F.Tisch.Modus;
        z.CoiffeurTyp = F.Tisch.RegelnAktuell().CoiffeurArt;
        z.NetzSpiel = F.Netz.IstNetzSpiel();
        // IstServer is asked only in a network game, so VServer is false whenever NetzSpiel is.
        z.VServer = z.NetzSpiel && F.Netz.IstServer();
        z.Info = F.Dienste.InfoPuffer();
        z.Status = StatusName(F.Tisch.TischStatus);
        z.StatusAufrufer = F.Tisch.LetzterAufrufer;
        z.Runde = F.Tisch.Runde;
        z.WindowsShutdownZaehler = F.WindowsShutdownZaehler;
        std::lock_guard sperre(FSperre);
        FLetzter = z;
        return z;
    }
    bool BefehlPosten(int code, std::int64_t argument) override { return F.BefehlPosten(code, argument); }
    int FreierSpeicherProzent() override { return SystemFreierSpeicherProzent(); }
    bool UpdateAngebotGenommen() override { return F.Update.UpdateAngebot(); }
    void DeinstallDateiMerken(const std::string& name) override { F.Daten.DeinstallDateiMerken(name); }
    void DateiOeffnen(const std::string& name) override { F.Fenster.DokumentOeffnen(name); }
    std::vector<unsigned char> AbbruchBild() override {
        // The game's code, now, and the game's start as the code holds it (date "-" time "-" table).
        const std::string& code = F.Ablaufcode.SpielCode;
        // Read once, so the date and the time in the picture's line belong to the same moment.
        const common::TDateTime jetzt = F.Uhr.LokaleZeit();
        std::vector<std::string> zeilen;
        if (!code.empty()) zeilen.push_back(code);
        zeilen.push_back(DatumText(jetzt) + ", " + ZeitText(jetzt));
        if (!code.empty()) {
            const auto a = code.find('-');
            const auto b = a == std::string::npos ? a : code.find('-', a + 1);
            // A code "A-B-C" gives "A, B"; the part after the second dash is dropped. Without a
            // second dash b is npos and substr runs to the end of the code; without a first one
            // nothing follows the comma.
            zeilen.push_back(code.substr(0, a) + ", " +
                             (a == std::string::npos ? "" : code.substr(a + 1, b - a - 1)));
        }
        return F.Fenster.FensterBildJpeg(zeilen);
    }
    int FallNummerErhoehen() override {
        // 0 stands for no options; a counter that is missing from the options starts at 1.
        if (!F.OptionenIni) return 0;
        const int n = F.OptionenIni->ReadInteger("Error", "CaseID", 0) + 1;
        F.OptionenIni->WriteInteger("Error", "CaseID", n);
        // Saved at once, so that a crash right after the report does not lead to the same number
        // being given out again.
        F.OptionenIni->UpdateFile();
        return n;
    }

  private:
    TTavolinaForm& F;
    const std::thread::id FGuiThread;
    std::mutex FSperre;
    TFehlerLogZustand FLetzter;
};

// The shell services reach the program through this.
class TTavolinaForm::TKontextAnbindung : public TMitProgrammBoxen<TShellKontext, false> {
  public:
    explicit TKontextAnbindung(TTavolinaForm& f) : F(f) {}
    void TischNeuZeichnen() override { F.Fenster.NeuZeichnen(); }
    // The main window is this object: open from its creation until it is closed.
    bool FormularOffen(const std::string& name) override {
        // The name is compared without regard to case. Both flags count, since the form can be
        // closed before it is destroyed; other names are left to the window to answer.
        if (common::GleichOhneGross(name, "TavolinaForm")) return !F.Geschlossen && !F.Zerstoert;
        return F.Fenster.IstFensterOffen(name);
    }
    bool IstOnlineVerbunden() override { return F.Netz.IstOnlineVerbunden(); }
    bool SendeAnOnlineClient(int befehl, const std::string& text, bool erzwungen) override {
        return F.Netz.SendeAnOnlineClient(befehl, text, erzwungen);
    }
    void InfoKanalSenden(const std::string& text, int quelle) override {
        F.Netz.InfoKanalSenden(text, quelle);
    }
    bool TurnierServerModus() override { return F.Netz.TurnierServerModus(); }
    void WettbewerbsResultatMelden(std::int32_t sekunden, std::int32_t punkte,
                                   const std::string& log) override {
        F.WettbewerbsResultatMelden(sekunden, punkte, log);
    }
    bool IstNetzSpiel() override { return F.Netz.IstNetzSpiel(); }
    bool IstServer() override { return F.Netz.IstServer(); }
    void DeinstallDateiMerken(const std::string& name) override { F.Daten.DeinstallDateiMerken(name); }
    bool ShellOeffnen(const std::string& adresse) override { return F.Fenster.DokumentOeffnen(adresse); }
    // This system keeps the program at the priority it was started with.
    bool ProzessPrioritaetSetzen(int) override { return true; }
    int PanelIntervall() override {
        // 1000 applies both when the setting is missing and while no options are open.
        return F.OptionenIni ? F.OptionenIni->ReadInteger("KSpeed", "Weishoehe", 1000) : 1000;
    }

  private:
    TTavolinaForm& F;
};

// The game-code log reaches the table through this.
class TTavolinaForm::TAblaufAnbindung : public TAblaufcodeUmgebung {
  public:
    explicit TAblaufAnbindung(TTavolinaForm& f) : F(f) {}
    bool IstNetzSpiel() override { return F.Netz.IstNetzSpiel(); }
    bool IstServer() override { return F.Netz.IstServer(); }
    int Runde() override { return F.Tisch.Runde; }
    const TSpielSituation& Spiel() override { return F.Tisch.Spiel; }
    bool TischImSpielStatus() override { return F.Tisch.TischStatus == Im_Spiel; }
    void Sitz1KarteSpielen(int slot) override {
        // The card is not laid here. The slot and the state SpielerIn1Gibt are left for the
        // table's main loop, which the timer starts about 30 ms later.
        F.Tisch.GewaehlteKarte = slot;
        F.Tisch.set_state(14, SpielerIn1Gibt);
        F.Tisch.Timer1.Interval = 30;
        F.Tisch.Timer1Ein();
        // The lines above change only the table's own timer values. Without this call the platform
        // timer would keep its old interval and might not run at all.
        F.TimerAbgleichen();
    }
    int GueltigeKarteWaehlen(const TSpielSituation& s, int slot) override {
        // With no allowed card the wanted slot goes back unchanged. The prefix duzo:: is required,
        // because this method hides the free function of the same name.
        const TKartenListe erlaubt = ErlaubteKarten(s, F.Tisch.RegelnAktuell());
        return erlaubt.Anzahl > 0 ? duzo::GueltigeKarteWaehlen(erlaubt, slot) : slot;
    }
    void DreiMalDreiSetzen(int gruppe, int paritaet, int wahl) override {
        // Groups count from 1 and the array from 0, so group 3 goes to index 2. Other values are
        // dropped without a message, as they would write outside the arrays.
        if (gruppe < 1 || gruppe > 3 || paritaet < 0 || paritaet > 1) return;
        F.Tisch.Schieber().CoiffeurjassWahl[paritaet].DreiMalDreiWahl[gruppe - 1] = static_cast<byte>(wahl);
    }
    void GuschtiSetzen(int paritaet, int fWahl, int aWahl) override {
        // Only the parities 0 and 1 have an entry; the check covers the index, while the two
        // choices are stored as they come.
        if (paritaet < 0 || paritaet > 1) return;
        auto& wahl = F.Tisch.Schieber().CoiffeurjassWahl[paritaet];
        wahl.RiesenslalomModus = static_cast<byte>(fWahl);
        wahl.RiesenslalomWechselStich = aWahl;
    }
    void CoiffeurWahlSetzen(int modus, int zeilenwert) override {
        // Maps the round to 0 to 9, also a negative one, whose remainder is negative in C++: 23
        // gives 3 and -1 gives 9.
        const int i = ((F.Tisch.Runde % 10) + 10) % 10;
        F.Tisch.Regeln.CoiffeurRundenTrumpf[i] = static_cast<byte>(modus);
        // A negative row value means that none was given, and the multiple already stored for this
        // round stays.
        if (zeilenwert >= 0) F.Tisch.Schieber().CoiffeurRundenVielfach[i] = zeilenwert;
    }
    int CoiffeurMultiplikator(int modus) override { return F.Tisch.Regeln.Bewertung(modus); }
    bool BefehlPosten(int code, std::int64_t argument) override { return F.BefehlPosten(code, argument); }
    void InfoPufferAnfuegen(const std::string& text) override { F.Dienste.InfoPufferAnfuegen(text); }

  private:
    TTavolinaForm& F;
};

// The Schieber player's search budget runs on the platform's tick: real time in the program, the
// steps in a test that drives the clock. The platform reads its clock under a lock, so the trump
// thread may read it too.
namespace {
class TProgrammSuchUhr final : public schieber::TSuchUhr {
  public:
    std::uint32_t Millisekunden() override { return platform::GetTickCount(); }
};

schieber::TSuchUhr& ProgrammSuchUhr() {
    // Created on first use and alive until the program ends. C++ builds a local static only once,
    // even if two threads arrive here together.
    static TProgrammSuchUhr uhr;
    return uhr;
}
}  // namespace

// The computer players' threads and settings as the program's commands reach them: the Schieber
// player's, which the table asks too.
class TTavolinaForm::TSpielerAnbindung : public TSpielerDienste {
  public:
    explicit TSpielerAnbindung(TTavolinaForm& f) : F(f) {}
    // FSchieberSpieler is created in the body of the form's constructor, later than this adapter,
    // so these calls are allowed only once the form is built.
    void StarteAutoplayThread() override { F.FSchieberSpieler->AutoplayStarten(F.Tisch); }
    bool AutoplayTischWartet() override { return F.FSchieberSpieler->AutoplayTischWartet(); }
    // Sidi Barrani: its bidding comes with the game kind
    void SidiBietSchritt(int) override {}
    void LadeSchieberEinstellungen() override { F.FSchieberSpieler->EinstellungenLaden(); }
    void TrumpfThreadBeenden(int aufrufer) override { F.FSchieberSpieler->TrumpfThreadBeenden(aufrufer); }

  private:
    TTavolinaForm& F;
};

// Mail goes to the user's mail program. Without one the message is kept in a file of the data
// folder, the user is told where, and the caller hears that nothing was sent.
class TTavolinaForm::TMailAnbindung : public TMailDienst {
  public:
    explicit TMailAnbindung(TTavolinaForm& f) : F(f) {}
    bool Verfuegbar() override { return platform::mailProgramAvailable(); }
    bool Senden(const TMailNachricht& mail) override {
        platform::MailMessage m;
        // An empty recipient is left out of the list rather than passed on as an empty address.
        if (!mail.Empfaenger.empty()) m.to.push_back(mail.Empfaenger);
        m.subject = mail.Betreff;
        m.body = mail.Text;
        m.attachments = mail.Anhaenge;
        // Only a message that was handed over counts as sent. A missing attachment is logged and
        // ends the attempt; just the missing mail program leads on to the file below.
        switch (platform::sendMail(m)) {
            case platform::MailResult::HandedOver:
                return true;
            case platform::MailResult::AttachmentNotFound:
                F.FehlerLog.FehlerLoggenText("Mail", "Mail: Anhang nicht gefunden");
                return false;
            case platform::MailResult::NotAvailable:
                break;
        }
        // Appended: an earlier message that is still waiting stays.
        const std::string datei = F.DatenVerzeichnis + "mailausgang.txt";
        // A file that does not exist yet reads as empty. Binary mode keeps the old bytes as they
        // are, and the stream is closed before the file is replaced, because Windows can refuse to
        // replace an open file.
        std::ifstream alt(datei, std::ios::binary);
        const std::string vorher((std::istreambuf_iterator<char>(alt)), std::istreambuf_iterator<char>());
        alt.close();
        // Only the new message is converted. The earlier text is already stored in ANSI, and
        // converting it a second time would spoil its umlauts.
        if (!common::DateiSicherErsetzen(datei,
                                         vorher + common::Utf8ZuAnsi(platform::mailAsText(m) + "\n"))) {
            F.FehlerLog.FehlerLoggenText("Mail", "Mail: " + datei + " nicht geschrieben");
            return false;
        }
        // Reached only after a successful write, so the deinstall list gets no entry for a message
        // file that could not be made.
        F.Daten.DeinstallDateiMerken(datei);
        platform::messageBoxInformation(
            kTitelText, "Es ist kein Mailprogramm erreichbar.\nDie Nachricht wurde in die Datei\n" + datei +
                            "\ngeschrieben. Du kannst sie von dort aus selbst versenden.");
        return false;
    }

  private:
    TTavolinaForm& F;
};

// The status sheet from the table and the program; the last one is kept in jassstatus.txt.
class TTavolinaForm::TStatusblattAnbindung : public TStatusblatt {
  public:
    explicit TStatusblattAnbindung(TTavolinaForm& f) : F(f) {}
    // Fills the header with the values from around the table, lets StatusblattText add the table's
    // own, and writes the file on each call. The text is returned too, so a caller that wants to
    // send it need not read the file.
    std::string StatusblattErstellen() override {
        TStatusblattKopf k;
        int plattform = 0;
        std::string version;
        WindowsVersionText(plattform, version);
        k.WindowsVersion = version;
        k.Produkt = F.Edition.Produktname();
        k.Version = F.ProgrammVersion;
        k.FreierSpeicher = SystemFreierSpeicherProzent();
        k.EigenerName = F.Tisch.Name(1);
        k.InfoPuffer = F.Dienste.InfoPuffer();
        // The list becomes one text with a line end after each entry, the last one included.
        for (const auto& z : F.Ablaufcode.AblaufcodeListe()) k.Ablaufcode += z + "\r\n";
        k.WindowsShutdownZaehler = F.WindowsShutdownZaehler;
        k.Timer1An = F.Timer1.Enabled();
        k.Timer1Intervall = F.Timer1.Interval();
        k.NetzSpiel = F.Netz.IstNetzSpiel();
        if (k.NetzSpiel) k.Verbindungen = F.Netz.StatusblattVerbindungen();
        // Seat 1 is this program's own player, so only positions 2 to 4 are asked. Entry 1 stays
        // empty, and the sheet prints "r=0" for it.
        if (k.NetzSpiel)
            for (int p = 2; p <= 4; ++p) k.NetzWeis[p] = F.Netz.NetzWeisText(p);
        k.OnlineVerbunden = F.Netz.IstOnlineVerbunden();
        k.TrumpfLookahead = F.Tisch.TrumpfThreadErlaubt ? 1 : 0;
        k.Fenster = F.Fenster.StatusblattWerte();
        const std::string text = StatusblattText(k, F.Tisch);
        AnsiSchreiben(F.DatenVerzeichnis + "jassstatus.txt", text);
        return text;
    }

  private:
    TTavolinaForm& F;
};

// The competition's player, clock, boxes and status box are the program's.
class TTavolinaForm::TWettbewerbAnbindung : public TWettbewerbUmgebung {
  public:
    explicit TWettbewerbAnbindung(TTavolinaForm& f) : F(f) {}
    std::string EigenerName() override { return F.Tisch.Name(1); }
    // floor cuts the time of day off the date value and leaves a whole day number. It is taken
    // from UTC, so the day changes at midnight UTC and not at local midnight.
    int HeuteTag() override { return static_cast<int>(std::floor(F.Dienste.JetztUTC())); }
    common::TDateTime LokaleZeit() override { return F.Uhr.LokaleZeit(); }
    void FehlerMelden(const std::string& tag, const std::string& text) override {
        F.FehlerLog.FehlerLoggenText(tag, text);
    }
    void FehlerMeldung(const std::string& text) override { platform::messageBoxError(kTitelText, text); }
    void InfoMeldung(const std::string& text) override { platform::messageBoxInformation(kTitelText, text); }
    std::string StatusBox() override { return F.Tisch.StatusBox; }
    void StatusBoxSetzen(const std::string& text) override { F.Tisch.SetzeStatusBox(text); }
    bool SendeAnOnlineClient(int befehl, const std::string& text) override {
        return F.Netz.SendeAnOnlineClient(befehl, text, false);
    }

  private:
    TTavolinaForm& F;
};

// Gives the table its online link. Messages go on to the network services unchanged, while a
// competition result takes the way through the form, where the competition object is created if it
// does not exist yet.
class TTavolinaForm::TOnlineAnbindung : public TOnlineLink {
  public:
    explicit TOnlineAnbindung(TTavolinaForm& f) : F(f) {}
    void InfoKanalSenden(const std::string& text, int quelle) override {
        F.Netz.InfoKanalSenden(text, quelle);
    }
    bool IstOnlineVerbunden() override { return F.Netz.IstOnlineVerbunden(); }
    bool SendeAnOnlineClient(int befehl, const std::string& text, bool erzwungen) override {
        return F.Netz.SendeAnOnlineClient(befehl, text, erzwungen);
    }
    bool TurnierServerModus() override { return F.Netz.TurnierServerModus(); }
    void WettbewerbsResultatMelden(std::int32_t sekunden, std::int32_t punkte,
                                   const std::string& rundenLog) override {
        F.WettbewerbsResultatMelden(sekunden, punkte, rundenLog);
    }

  private:
    TTavolinaForm& F;
};

// A narrow view of the network services for the game-code log, which can send to the info channel
// through it and do nothing else.
class TTavolinaForm::TInfoAnbindung : public TInfoKanal {
  public:
    explicit TInfoAnbindung(TTavolinaForm& f) : F(f) {}
    void InfoKanalSenden(const std::string& text, int quelle) override {
        F.Netz.InfoKanalSenden(text, quelle);
    }

  private:
    TTavolinaForm& F;
};

// The Schieber player's files go to the data folder, are listed for the deinstall, and its
// messages and names come from the program.
class TTavolinaForm::TSchieberAnbindung : public schieber::TOrdnerDateien,
                                          public schieber::TSchieberUmgebung {
  public:
    // The folder is taken from the form right here and given to the base class, so
    // DatenVerzeichnis must already be set. That holds because SchieberDatenAnbinden creates this
    // adapter, not the constructor's list.
    explicit TSchieberAnbindung(TTavolinaForm& f) : TOrdnerDateien(f.DatenVerzeichnis), F(f) {}
    void DeinstallMerken(const std::string& name) override { F.Daten.DeinstallDateiMerken(Pfad(name)); }
    void FehlerLoggen(const std::string& text) override { F.FehlerLog.FehlerLoggenText(text, text); }
    TTischLink& Link() override { return F.Netz; }
    TOnlineLink& Online() override { return F.Netz; }
    TSitzNamen& Anzeige() override { return F.Tisch.Namen(); }
    // UTC and local time come from the form's one clock, so a clock put in its place reaches the
    // Schieber player as well.
    common::TDatumTeile UtcJetzt() override { return common::DecodeDateTime(F.Uhr.SystemzeitUTC()); }
    std::string LokaleUhrzeit() override { return ZeitText(F.Uhr.LokaleZeit()); }
    common::TDateTime Jetzt() override { return F.Uhr.LokaleZeit(); }

  private:
    TTavolinaForm& F;
};

namespace {

TTischFensterDienste& Gegeben(TTischFensterDienste* fenster) {
    // The window has no default, unlike the clock or the network. A null pointer therefore stops
    // the construction with an exception instead of failing at the first use.
    if (!fenster) throw std::invalid_argument("TTavolinaForm ohne Fenster");
    return *fenster;
}

}  // namespace

// The list creates the adapters, takes each service from d or makes its default, and sets up logs
// and table; the body adds players, timers, window handle and online start. C++ initialises
// members in the order of their declaration, not in the order written here. A holder such as
// FNetzVorgabe must therefore be declared ahead of the reference Netz whose initialiser fills it,
// and the adapters ahead of the members that receive them.
TTavolinaForm::TTavolinaForm(TKommandozeile& kommandozeile, TTavolinaFormDienste d)
    : FOnlineLinkAnbindung(std::make_unique<TOnlineLinkAnbindung>(*this)),
      FOnlineVerbindung(std::make_unique<network::TOnlineVerbindung>(*FOnlineLinkAnbindung)),
      FTischAnbindung(std::make_unique<TTischAnbindung>(*this)),
      FLogAnbindung(std::make_unique<TLogAnbindung>(*this)),
      FKontextAnbindung(std::make_unique<TKontextAnbindung>(*this)),
      FAblaufAnbindung(std::make_unique<TAblaufAnbindung>(*this)),
      FInfoAnbindung(std::make_unique<TInfoAnbindung>(*this)),
      FMail(std::make_unique<TMailAnbindung>(*this)),
      FStatusblatt(std::make_unique<TStatusblattAnbindung>(*this)),
      FWettbewerbAnbindung(std::make_unique<TWettbewerbAnbindung>(*this)),
      FOnline(std::make_unique<TOnlineAnbindung>(*this)),
      Kommandozeile(kommandozeile),
      Uhr(d.Uhr ? *d.Uhr : SystemUhr()),
      Fenster(Gegeben(d.Fenster)),
      Netz(d.Netz ? *d.Netz
                  : *(FNetzVorgabe = std::make_unique<TProgrammNetzDienste>(*this, *FOnlineVerbindung))),
      Spieler(d.Spieler ? *d.Spieler : *(FSpielerVorgabe = std::make_unique<TSpielerAnbindung>(*this))),
      Update(d.Update ? *d.Update : *(FUpdateVorgabe = std::make_unique<TProgrammUpdateDienste>(*this))),
      Daten(d.Daten ? *d.Daten : *(FDatenVorgabe = std::make_unique<TProgrammDatenDienste>(*this))),
      Einzelstart(d.Einzelstart),
      DatenVerzeichnis(common::AnwendungsDatenVerzeichnis()),
      StartLog(Uhr),
      FehlerLog(DatenVerzeichnis, Uhr, *FLogAnbindung, *FMail, *FStatusblatt),
      Edition(FehlerLog),
      Dienste(DatenVerzeichnis, common::ProgrammOrdner(), Uhr, *FKontextAnbindung, FehlerLog),
      Ablaufcode(DatenVerzeichnis, *FAblaufAnbindung, *FInfoAnbindung, FehlerLog),
      Tisch(TTischRollen{FTischAnbindung.get(), FTischAnbindung.get(), nullptr, FTischAnbindung.get(), &Netz,
                         FOnline.get(), &FErsatzSpieler, &FComputerEntscheidungen}) {
    // The Schieber player answers the Schieber games and hands every other question to the
    // variant player, which answers the kinds it knows and hands the rest to the least player.
    FSchieberDienste = std::make_unique<schieber::TSchieberDienste>(Tisch);
    // Gets the same clock as the Schieber player below, so both searches measure their time by one
    // tick.
    FSidiSuche = std::make_unique<schieber::TSidiSchieberSuche>(*FSchieberDienste, ProgrammSuchUhr());
    // The chain is built from its end: a player needs a reference to the one it hands questions on
    // to, so the variant player must exist before the Schieber player.
    FVariantenSpieler = std::make_unique<players::TVariantenSpieler>(Tisch, FErsatzSpieler, *FSidiSuche);
    FSchieberSpieler = std::make_unique<schieber::TSchieberSpieler>(
        Tisch, *FVariantenSpieler, &ProgrammSuchUhr(), FSchieberDienste.get());
    // The table was created with FErsatzSpieler, because the real players need a finished table
    // themselves. From here on it asks the head of the chain.
    Tisch.ComputerSpielerSetzen(*FSchieberSpieler);
    // Brettspiele receives a reference to this adapter, so the adapter must be created first.
    FBrettAnbindung = std::make_unique<TBrettAnbindung>(*this);
    Brettspiele = std::make_unique<boardgames::TBrettspiele>(*FBrettAnbindung);
    // Each timer runs one step of the table and then copies the table's timer values back. Without
    // the second call a step that stops the timer or changes its interval would have no effect on
    // the platform timer.
    Timer1.OnTimer = [this] {
        Tisch.Timer1Timer();
        TimerAbgleichen();
    };
    automatischstichreintimer.OnTimer = [this] {
        Tisch.automatischstichreintimerTimer();
        TimerAbgleichen();
    };
    turniertimer.OnTimer = [this] {
        Tisch.TurnierZeitlimitePruefen();
        TimerAbgleichen();
    };
    // From here on posted commands have a destination: BefehlPosten sends to this handle and
    // WndProc receives them.
    Handle = platform::RegisterWindow(
        [this](std::uint32_t msg, platform::WPARAM w, platform::LPARAM l) { return WndProc(msg, w, l); });
    network::TOnlineStart start;
    // True for exactly one parameter; none at all gives false just as two or more do.
    start.EinParameter = Kommandozeile.Parameter.size() == 1;
    start.VonOnline = Kommandozeile.VonOnlineGestartet();
    start.FensterHandle = Kommandozeile.OnlineFensterHandle;
    start.Port = Kommandozeile.OnlinePort;
    start.Adresse = Kommandozeile.OnlineAdresse;
    start.Benutzer = Kommandozeile.Benutzer;
    FOnlineVerbindung->StartSetzen(std::move(start));
    OptionenDiensteAnbinden();
}

// The window is unregistered first, so that no posted command reaches a form that is being taken
// down. The timers are stopped next, because their callbacks hold this and use the table. The
// start log is closed last.
TTavolinaForm::~TTavolinaForm() {
    platform::UnregisterWindow(Handle);
    Timer1.SetEnabled(false);
    automatischstichreintimer.SetEnabled(false);
    turniertimer.SetEnabled(false);
    StartLog.Schliessen();
}

// The settings services of common/ (import of results, defaults, deinstall list) log, register
// files, name the product and ask through the program, not through their standard-error stand-ins.
TMailDienst& TTavolinaForm::MailDienst() {
    return *FMail;
}

TStatusblatt& TTavolinaForm::StatusblattDienst() {
    return *FStatusblatt;
}

// Creates the competition on the first request and returns null as long as there are no options,
// so callers have to check. The settings are read once, at that moment; a later change to them
// does not reach an object that already exists.
TWettbewerb* TTavolinaForm::Wettbewerb() {
    if (!FWettbewerb && OptionenIni) {
        // The server and the task word are settings; the service's web site and the prize's word
        // unless they name others.
        const std::string adresse =
            OptionenIni->ReadString("WebServer", "Wettbewerbsserver", EditionsText(1, 2));
        const std::string aufgabe = OptionenIni->ReadString("Wettbewerb", "Aufgabe", "velo");
        // An empty or non-numeric build number becomes 0. At most eight digits are let through, so
        // the value stays below 100000000 and stoi cannot overflow. isdigit gets an unsigned char
        // because a negative char is not allowed there.
        const bool ziffern = !BuildNummer.empty() && BuildNummer.size() < 9 &&
                             std::all_of(BuildNummer.begin(), BuildNummer.end(),
                                         [](unsigned char c) { return std::isdigit(c); });
        FWettbewerb = std::make_unique<TWettbewerb>(DatenVerzeichnis, *OptionenIni, *FWettbewerbAnbindung,
                                                    adresse, aufgabe, ziffern ? std::stoi(BuildNummer) : 0);
    }
    return FWettbewerb.get();
}

void TTavolinaForm::WettbewerbsResultatMelden(std::int32_t sekunden, std::int32_t punkte,
                                              const std::string& rundenLog) {
    TWettbewerb* w = Wettbewerb();
    if (!w) return;
    // The log must be in place before the call, which does not take it as a parameter. The order
    // of the values changes here: 95 seconds and 1200 points are passed on as "1200", "95".
    w->Protokoll = rundenLog;
    w->WettbewerbsResultatMelden(std::to_string(punkte), std::to_string(sekunden));
}

bool TTavolinaForm::WettbewerbsResultateVorhanden() {
    TWettbewerb* w = Wettbewerb();
    // Without options there is no competition object, which counts as no results.
    return w && w->WettbewerbsResultateVorhanden();
}

// Handles two menu names itself and passes the rest to the online table, whose answer it returns.
// For its own two names true means that the name was recognised, not that a result was sent or the
// document could be opened.
bool TTavolinaForm::ProgrammMenuBefehl(const std::string& name) {
    if (name == "WettbewerbsResultatemelden1") {
        if (TWettbewerb* w = Wettbewerb()) w->WettbewerbsResultateSenden(true);
    } else if (name == "Status1") {
        // The sheet is written to jassstatus.txt, which opens with its program.
        FStatusblatt->StatusblattErstellen();
        Fenster.DokumentOeffnen(DatenVerzeichnis + "jassstatus.txt");
    } else {
        // The menu "Internet-Duzo".
        return OnlineTisch().MenuBefehl(name);
    }
    return true;
}

TOnlineTisch& TTavolinaForm::OnlineTisch() {
    // Created on first use, so the set-up of the online table does not run as long as nobody asks
    // for it.
    if (!FOnlineTisch) FOnlineTisch = std::make_unique<TOnlineTisch>(*this);
    return *FOnlineTisch;
}

void TTavolinaForm::OptionenDiensteAnbinden() {
    // The callbacks capture this, so these services must not be called once the form is gone. They
    // are assigned after the message boxes are connected and so replace whatever that call may
    // have put into the same fields.
    common::TOptionenDienste& d = OptionenDienste;
    platform::connectOptionServicesToMessageBoxes(d);
    d.FehlerLoggen = [this](const std::string& tag) { FehlerLog.FehlerLoggen(tag); };
    d.DeinstallDateiMerken = [this](const std::string& pfad) { Daten.DeinstallDateiMerken(pfad); };
    d.TempDateiMerken = [this](const std::string& datei) { Daten.TempDateiMerken(datei); };
    d.Produktname = [this] { return Edition.Produktname(); };
}

// Runs one step so that its failure is logged under the tag and the steps after it can still run.
// The caller is not told about an exception, so a step that others depend on has to leave a mark
// of its own.
void TTavolinaForm::Block(const char* tag, const std::function<void()>& f) {
    try {
        f();
    } catch (...) {
        FehlerLog.FehlerLoggen(tag);
    }
}

// Without open options f is not called at all and nothing is logged, so code that has to run in
// any case does not belong in it.
void TTavolinaForm::Ini(const std::function<void(common::TMeinIniFile&)>& f) {
    if (OptionenIni) f(*OptionenIni);
}

void TTavolinaForm::StartLogZeile(const std::string& text) {
    StartLog.StartLogZeile(text);
}

// Queues the command and returns; the work is done when WndProc later gets WM_BEFEHL. The result
// only says whether the command could be queued, not how it ended.
bool TTavolinaForm::BefehlPosten(int code, std::int64_t argument) {
    return platform::PostMessage(Handle, WM_BEFEHL, static_cast<platform::WPARAM>(code), argument);
}

// Works in both directions: the closing flags go to the table, the timer values from the table to
// the platform. It has to follow any table action that may have changed a timer. It belongs on the
// GUI thread, since it reads the table and refreshes the state kept for the log.
void TTavolinaForm::TimerAbgleichen() {
    // The main loop reads the closing through the table's own guard flags.
    Tisch.FensterSchliesst = SchliessenBestaetigt;
    Tisch.SchliessAbfrageLaeuft = InSchliessHandler;
    Tisch.ProgrammEndet = SchliessenLaeuft;
    // For each timer the interval goes before the on/off state, so that a timer just being
    // switched on starts with its new interval.
    Timer1.SetInterval(Tisch.Timer1.Interval);
    Timer1.SetEnabled(Tisch.Timer1.Enabled);
    automatischstichreintimer.SetInterval(Tisch.automatischstichreintimer.Interval);
    automatischstichreintimer.SetEnabled(Tisch.automatischstichreintimer.Enabled);
    turniertimer.SetInterval(Tisch.turniertimer.Interval);
    turniertimer.SetEnabled(Tisch.turniertimer.Enabled);
    // Comes last, so that other threads logging from now on get the state after this step.
    FLogAnbindung->Merken();
}

void TTavolinaForm::Timer1Aus() {
    // The table's value is changed first and then copied. Stopping only the platform timer would
    // be undone by the next TimerAbgleichen.
    Tisch.Timer1Aus();
    TimerAbgleichen();
}

bool TTavolinaForm::Timer1An() const {
    // Answers from the table's value, which leads; the platform timer follows it at the next
    // TimerAbgleichen.
    return Tisch.Timer1.Enabled;
}

std::string TTavolinaForm::ProgrammVersionLesen() {
    common::TKLVersionInfo info;
    return info.GetValue("Fileversion");
}

void TTavolinaForm::DesktopLinkMachen(const std::string& name) {
    // A failed attempt becomes an exception, so this can run inside Block and be logged there
    // without a result to check.
    if (!platform::DesktopVerknuepfungAnlegen(common::ProgrammDatei(), "", name))
        throw std::runtime_error("Desktop-Link " + name);
}

namespace {

// One row of the clean-up table: where to look, which files, from what age in days, and in which
// of the two phases. Several rows may name the same folder with different masks and ages.
struct TAltEintrag {
    const char* ordner;  // below the data folder; "" the data folder itself, nullptr the program folder
    const char* maske;
    double tage;
    // Cleaned before the start's first paint: the folders where an update package the start may
    // install can lie, and a problem report's pictures, which go at any age and so could go from
    // under a report made as the program starts. The rest only takes files older than this run
    // and waits until the window shows.
    bool vorDerAnzeige;
};

// Rows for the same folder have to spell it exactly alike, upper and lower case included, because
// strcmp decides whether they belong together. With two spellings the folder would be read twice.
// The empty string and nullptr are different places.
const TAltEintrag kAlteDateien[] = {
    {"", "*.upd", 31, true},
    {"", "*.up_", 31, true},
    {"", "*.TSV", 365, true},
    {"", "*.TSG", 365, true},
    {"", "*.TSS", 365, true},
    {"", "geschoben*.dat", 365, true},
    {"kvonline\\tempfiles\\abbruch", "*.*", 35, true},
    {"kvonline\\tempfiles\\abbruch", "pic*.jpg", 0, true},
    {"spiele", "*.dat", 30, false},
    {"spiele\\evtspaeter", "*.dat", 30, false},
    {"spiele\\fertig", "*.dat", 30, false},
    {"oldoptionen", "optionen*.txt", 27, false},
    {"kvOnline\\tempFiles\\Updates", "*.*", 31, true},
    {"kvOnline\\tempFiles\\tcp", "*.*", 15, false},
    {"schieber", "*.txt", 400, false},
    {"geschoben", "*.*", 400, false},
    {"kmeldungen", "*.*", 30, false},
    {"kvonline\\tempfiles\\Chats", "*.txt", 31, false},
    {nullptr, "upd*.tmp", 1, true},
    {"sidi\\entscheide", "*.*", 14, false},
    {"sidi", "sidires*.txt", 200, false},
};

}  // namespace

// Works off the rows of one phase: true covers ten rows in four folders, false eleven rows in
// eleven folders. It takes one call with each value to cover the whole table.
void TTavolinaForm::AlteDateienAufraeumen(bool vorDerAnzeige) {
    // Each folder is read once for all its masks, in the order the table first names it.
    common::TAlteDateien alte;
    // Folders already handled in this call; a later row with the same folder is skipped, as its
    // mask went along with the first.
    std::vector<const char*> erledigt;
    for (const auto& e : kAlteDateien) {
        if (e.vorDerAnzeige != vorDerAnzeige) continue;
        // Comparing the pointers first covers two rows that both hold nullptr. strcmp is reached
        // only when both are strings, since it must not be given null.
        const auto gleich = [&e](const char* o) {
            return o == e.ordner || (o && e.ordner && std::strcmp(o, e.ordner) == 0);
        };
        if (std::any_of(erledigt.begin(), erledigt.end(), gleich)) continue;
        erledigt.push_back(e.ordner);
        // Collects the masks from the whole table for this folder and phase. In the first phase
        // the data folder itself gets six of them, from "*.upd" to "geschoben*.dat".
        std::vector<common::TAlteDateien::TMaske> masken;
        for (const auto& m : kAlteDateien)
            if (gleich(m.ordner) && m.vorDerAnzeige == vorDerAnzeige)
                masken.push_back({.Maske = m.maske, .Tage = m.tage});
        // nullptr stands for the program folder and must not reach DatenUnterordner, so it has a
        // branch of its own.
        if (!e.ordner)
            alte.Loeschen(common::ProgrammOrdner(), masken, false, false);
        else
            alte.Loeschen(DatenUnterordner(e.ordner), masken, false, true);
    }
}

// Binds the Schieber player's stored data to the current options. It may be called again: the
// previous set is detached and destroyed before the new one is made. Without options it returns at
// once and leaves an existing binding as it is.
void TTavolinaForm::SchieberDatenAnbinden() {
    if (!OptionenIni) return;
    SchieberDatenLoesen();
    // The adapter has to exist before the data object, which receives it twice: as the place of
    // its files and as its surroundings.
    FSchieberAnbindung = std::make_unique<TSchieberAnbindung>(*this);
    FSchieberDaten = std::make_unique<schieber::TSchieberTischDaten>(*FSchieberAnbindung, *OptionenIni,
                                                                     *FSchieberAnbindung);
    FSchieberDienste->DatenSetzen(FSchieberDaten.get());
    FSchieberSpieler->TischDatenSetzen(FSchieberDaten.get());
}

// Both users lose their pointers before the data is destroyed, so that neither is left with a
// dangling one. The data goes before the adapter, because it was created with references to it.
// Calling this with nothing bound does no harm, as resetting an empty pointer has no effect.
void TTavolinaForm::SchieberDatenLoesen() {
    FSchieberSpieler->TischDatenSetzen(nullptr);
    FSchieberDienste->DatenSetzen(nullptr);
    FSchieberDaten.reset();
    FSchieberAnbindung.reset();
}

// Both questions must be answered with yes before anything is deleted; a no to either one leaves
// without a change.
void TTavolinaForm::Deinstall1Click() {
    const std::string p = Edition.Produktname();
    const std::string frage = "DEINSTALLATION VON " + p + "\n\nSollen sämtliche Dateien aus dem " + p +
                              " Verzeichnis\nsowie aus allen Unterverzeichnissen entfernt werden?\n\n" +
                              "Wählen Sie nur dann Ja, wenn Sie " + p + " deinstallieren wollen.";
    if (!platform::messageBoxYesNo(kTitelText, frage, false)) return;
    if (!platform::messageBoxYesNo(kTitelText,
                                   "Alle Dateien aus dem " + p +
                                       " Verzeichnis werden nun gelöscht.\n\nSind Sie damit einverstanden?",
                                   false))
        return;
    Daten.AlleDatenLoeschen();
}

void TTavolinaForm::HilfezuDeinstallationTavolina1Click() {
    Fenster.DokumentOeffnen(common::ProgrammOrdner() + "deinstall.html");
}

// Gathers what a card record says about the game besides the cards. The caller passes the time, so
// that the record and the name of its file come from the same moment, in local time or in UTC as
// the caller needs it.
TKartenSatzKopf TTavolinaForm::KartenSatzKopf(common::TDateTime zeit) {
    TKartenSatzKopf kopf;
    kopf.Modus = Tisch.Modus;
    kopf.Netz = Tisch.Link().IstNetzSpiel();
    kopf.Runde = Tisch.Runde;
    kopf.Datum = DatumText(zeit);
    kopf.Zeit = ZeitText(zeit);
    kopf.Verteilung = Tisch.Geber.Verteilungen.DiesesSpiel;
    for (int sitz = 1; sitz <= 4; ++sitz) kopf.Namen[sitz] = Tisch.Name(sitz);
    kopf.CoiffeurForm = Tisch.Regeln.CoiffeurArt;
    // The Coiffeur fields are filled only for a Schieber with a Coiffeur form; otherwise they keep
    // the values the structure starts with.
    if (Tisch.Regeln.CoiffeurArt != Kein && Tisch.Modus == AlveraSchieber) {
        const TSchieber& schieber = Tisch.Schieber();
        // Picks the choices of the round's parity and gives a valid index for a negative round
        // too: 7 gives 1, 8 gives 0 and -1 gives 1.
        const auto& wahl = schieber.CoiffeurjassWahl[((Tisch.Runde % 2) + 2) % 2];
        kopf.Coiffeur = true;
        kopf.CoiffeurModus = Tisch.Spiel.Trumpf;
        kopf.CoiffeurReihe = schieber.CoiffeurReihe;
        // The step is the distance from the first Coiffeur state: Coiffeur1 itself gives 0, a
        // status three higher gives 3. A lower status also gives 0, so no negative step gets into
        // the record.
        kopf.CoiffeurSchritt =
            Tisch.LetzterCoiffeurStatus >= Coiffeur1 ? Tisch.LetzterCoiffeurStatus - Coiffeur1 : 0;
        kopf.RiesenslalomWechsel = wahl.RiesenslalomWechselStich;
        kopf.RiesenslalomModus = wahl.RiesenslalomModus;
        for (int i = 0; i < 3; ++i) kopf.DreiMalDrei[static_cast<std::size_t>(i)] = wahl.DreiMalDreiWahl[i];
    }
    return kopf;
}

// Appends the situation to the file of the local day. A failed write is noticed by its return
// value and an exception by the catch; both end in the log, so the table can play on.
void TTavolinaForm::KartenSpeichern(const TSpielSituation& s) {
    try {
        // Read once for the file name and for the date and time in the record. A save around
        // midnight therefore cannot put a record into the file of another day.
        const common::TDateTime jetzt = platform::localTime();
        const common::TDatumTeile d = common::DecodeDateTime(jetzt);
        const std::string datei = DatenVerzeichnis + KartenDateiName(d.Jahr, d.Monat, d.Tag);
        // Listed before the write, so that a file left behind by a failed attempt is known to the
        // deinstall as well.
        Daten.DeinstallDateiMerken(datei);
        if (!KartenSatzAnhaengen(DatenVerzeichnis, d.Jahr, d.Monat, d.Tag,
                                 KartenSatz(s, KartenSatzKopf(jetzt))))
            FehlerLog.FehlerLoggenText("KartenSpeichern", "KartenSpeichern");
        // The Coiffeur notes are written only if the variant player has left any, and they carry
        // the same time as the cards they belong to.
        if (!VariantenSpieler().CoiffeurDenkPuffer.empty()) CoiffeurDenkSpeichern(jetzt);
    } catch (...) {
        FehlerLog.FehlerLoggen("KartenSpeichern 2");
    }
}

void TTavolinaForm::CoiffeurDenkSpeichern(common::TDateTime zeit) {
    // A reference, not a copy: the clear at the end empties the player's own buffer.
    std::string& puffer = VariantenSpieler().CoiffeurDenkPuffer;
    try {
        const common::TDatumTeile d = common::DecodeDateTime(zeit);
        const std::string datei = DatenVerzeichnis + CoiffeurDenkDateiName(d.Jahr, d.Monat, d.Tag);
        Daten.DeinstallDateiMerken(datei);
        if (!CoiffeurDenkAnhaengen(DatenVerzeichnis, d.Jahr, d.Monat, d.Tag,
                                   CoiffeurDenkEintrag(DatumText(zeit), ZeitText(zeit),
                                                       Tisch.Geber.Verteilungen.DiesesSpiel, puffer)))
            FehlerLog.FehlerLoggenText("CoiffeurDenkSpeichern", "CoiffeurDenkSpeichern");
    } catch (...) {
        FehlerLog.FehlerLoggen("CoiffeurDenkSpeichern");
    }
    // Stands outside the try, so the buffer is emptied after a failure too. The notes are then
    // lost, but they do not turn up again among those of the next save.
    puffer.clear();
}

void TTavolinaForm::MeldungSpeichern(const TSpielSituation& s, const std::string& text) {
    try {
        // Uses UTC, unlike the card file with its local day. The time goes into the head of the
        // record and also picks the file.
        const common::TDateTime jetzt = Dienste.JetztUTC();
        const TKartenSatzKopf kopf = KartenSatzKopf(jetzt);
        const common::TDatumTeile d = common::DecodeDateTime(jetzt);
        // Only year and month go into the name, so the messages of a whole month share one file.
        Daten.DeinstallDateiMerken(DatenVerzeichnis + MeldungsDateiName(d.Jahr, d.Monat));
        // The entry is a full card record together with the message text, so a message can be read
        // next to the cards it is about.
        if (!MeldungAnhaengen(DatenVerzeichnis, d.Jahr, d.Monat, MeldungsEintrag(KartenSatz(s, kopf), text)))
            FehlerLog.FehlerLoggenText("MeldungSpeichern", "MeldungSpeichern");
    } catch (...) {
        FehlerLog.FehlerLoggen("MeldungSpeichern");
    }
}

}  // namespace duzo::shell
