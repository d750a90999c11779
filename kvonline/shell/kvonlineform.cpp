/*
 * Builds and drives the online client without touching a widget: it starts it up, closes it down
 * and handles its messages, asking the window only through F. The constructor wires callbacks and
 * builds the network parts, and FormCreate then loads settings and folders, so code that needs
 * Werte must wait for it. Longer work is posted through ProzedurPosten and comes back through
 * Nachricht. Closing goes through FormCloseQuery, which is asked repeatedly and moves
 * SchliessenSchritt on until it allows the close. FormDestroy saves settings, and the destructor
 * takes the parts down in order of dependence.
 */
#include "kvonline/shell/kvonlineform.h"

#include <cstdlib>
#include <filesystem>

#include <malloc.h>
#include <unistd.h>

#include "common/anwendungsdatendir.h"
#include "common/geheimnis.h"
#include "common/klversioninfo.h"
#include "common/texte.h"
#include "kvonline/shell/nichtdoppeltstarten.h"
#include "platform/clock.h"
#include "platform/messagebox.h"

namespace fs = std::filesystem;

namespace kvonline::shell {

TkvOnlineForm::TkvOnlineForm(std::vector<std::string> parameter, TkvOnlineFensterRolle& fenster,
                             TNichtDoppeltStarten* einzelstart)
    : Parameter(std::move(parameter)), F(fenster), Einzelstart(einzelstart) {
    // The window is registered before anything else because the mesh and the port mapping take
    // Handle in their constructors below. Messages for it arrive in Nachricht. The callbacks set
    // here capture this, which works only because the object can be neither copied nor moved.
    Handle = platform::RegisterWindow(
        [this](std::uint32_t msg, platform::WPARAM w, platform::LPARAM l) { return Nachricht(msg, w, l); });
    Protokoll.DateiZeile = [this](const std::string& t) { ProtokollDateiZeile(t); };
    Protokoll.Uhr = [this] { return ServerZeitGMT(); };
    Protokoll.Ausnahme = [this](const std::string& wo) { ExceptionProtokollieren(wo); };
    AusnahmeLog.DatenOrdner = [this] { return DatenOrdner(); };
    AusnahmeLog.Kontext = [this] {
        TAusnahmeKontext k;
        k.EigenerName = EigenerName;
        const common::TDatumTeile t = common::DecodeDateTime(ServerZeitGMT());
        char datum[64];
        std::snprintf(datum, sizeof datum, "%02d.%02d.%04d %02d:%02d:%02d", t.Tag, t.Monat, t.Jahr, t.Stunde,
                      t.Minute, t.Sekunde);
        k.Datum = datum;
        k.WindowsVersion = "Linux";
        k.ProgrammVersion = ProgrammVersion;
        k.DuzoVersion = DuzoVersion;
        k.WindowsShutdownZaehler = WindowsShutdownZaehler;
        k.SchliessenSchritt = SchliessenSchritt;
        k.StartTick = StartTick;
        k.Jetzt = platform::GetTickCount();
        k.Status = lobby::StateName(FClientZustand);
        // uordblks counts the allocated bytes of the heap; divided by 1024, 5242880 bytes are
        // reported as 5120 kB.
        const struct mallinfo2 m = mallinfo2();
        k.Speicher = "Speicher belegt=" + std::to_string(m.uordblks / 1024) + " kB";
        return k;
    };
    Meldungen.Werte = [this] {
        TMeldungsWerte w;
        w.Produktname = Edition.Produktname;
        w.DatenOrdner = common::AnwendungsDatenVerzeichnis();
        w.DienstDomain = Edition.DienstDomain;
        w.HauptServer = Edition.HauptServer;
        w.ZweitServer = Edition.ZweitServer;
        w.BackupServer = Edition.BackupServer;
        w.PartnerServer = Edition.PartnerServer;
        w.Rechtevermerk = Edition.Rechtevermerk;
        w.BeispielHost = Edition.BeispielHost;
        return w;
    };
    Meldungen.Protokoll = [this](const std::string& t) { ProtokollZeile(0, t); };
    WerteDienste.FehlerLoggen = [this](const std::string& tag) { ProtokollZeile(0, "Fehler " + tag); };
    PingTimer.OnTimer = [this] { PingTimerTimer(); };
    KandidatenUhr.OnTimer = [this] { KandidatenFristPruefen(); };
    // A pending log-off runs here, 500 ms after it was asked for.
    Timer1.OnTimer = [this] {
        // Switched off first, so that one request gives one run even when the log-off below
        // throws.
        Timer1.SetEnabled(false);
        try {
            if (!AbmeldungAnstehend.Anstehend) return;
            // Cleared before the call: a log-off that throws is not left pending, and a new
            // request made while it runs is not wiped afterwards.
            AbmeldungAnstehend.Anstehend = false;
            spielerinabmelden(AbmeldungAnstehend.Grund, AbmeldungAnstehend.Schliessen,
                              AbmeldungAnstehend.NeuAnmelden);
        } catch (...) {
            ExceptionProtokollieren("Timer1Timer");
        }
    };
    FVerbindungsfenster = std::make_unique<lobby::TVerbindungsAnzeige>(F.VerbindungsAnzeigeFenster());
    FVerbindungsfenster->Protokoll = [this](const std::string& t) { ProtokollZeile(0, t); };
    // Werte is null until FormCreate has opened the settings, so this answers false before then;
    // afterwards a missing key counts as success.
    FVerbindungsfenster->ConnSuccess = [this] { return Werte && Werte->ReadBool("Conn", "Success", true); };
    FVerbindungsfenster->Abbrechen = [this] { VerbindungAbbrechen(); };
    FVerbindungsfenster->Ticks = [] { return platform::tickCount64(); };
    StartKnopfTimer.OnTimer = [this] {
        // Makes the timer a single shot: the start protocol is saved once for each time the timer
        // is enabled.
        StartKnopfTimer.SetEnabled(false);
        ProtokollZeile(0, "Speichere Start-Verbindungsprotokoll");
        SpeichereStartVerbProto(EigenerName, 1);
    };
    // The order of these constructions is fixed: each object takes references to those made before
    // it, so the mesh comes first and the IP-list duty, which needs mesh, rooms and room server,
    // comes last.
    Netz = std::make_unique<peer::TPeerNetz>(NetzAnbindung, Handle, PingTimer);
    Portfreigabe = std::make_unique<peer::TPortFreigabe>(NetzAnbindung, Handle, *Netz);
    Dateitausch = std::make_unique<peer::TDateiTausch>(NetzAnbindung, DateiTauschAnbindung);
    Raeume = std::make_unique<lobby::TRaeume>(NetzAnbindung, *Netz, LobbyAnbindung);
    RaumServer = std::make_unique<lobby::TRaumServer>(NetzAnbindung, *Netz, *Raeume, LobbyAnbindung);
    Rueckverbindung = std::make_unique<lobby::TRueckverbindung>(NetzAnbindung, *Netz);
    IPListe =
        std::make_unique<lobby::TIPListenPflicht>(NetzAnbindung, *Netz, *Raeume, *RaumServer, LobbyAnbindung);
    // The lobby's rules run on the mesh's ping timer, after its round.
    Netz->AnpingenTimer.OnTimer = [this, anpingen = Netz->AnpingenTimer.OnTimer] {
        // anpingen is a copy of the handler the mesh had installed, taken before the assignment
        // replaces it. Looking the handler up through the timer here instead would make the lambda
        // call itself without end.
        anpingen();
        LobbyRegeln();
    };
    // The online list's rebuild asks for a call back until one is confirmed and runs the IP-list
    // duty before it builds its lines (the list itself is the community's, kvonline/community,
    // OnlineBoxAktualisieren).
    Netz->TimerOnlineBox.OnTimer = [this, liste = Netz->TimerOnlineBox.OnTimer] {
        // As with the ping timer, the mesh's own handler was copied and still runs first. The
        // duties after it are skipped unless the client is online and no shutdown step has begun.
        liste();
        if (FClientZustand != TState::Online || SchliessenSchritt != 0) return;
        Rueckverbindung->RueckverbindungPruefen();
        IPListe->IPListeMelden(false, false);
    };
    // The token the game program left for us when it started this client.
    if (const char* t = std::getenv(kLinkTokenVariable)) {
        // The text is copied before the variable is removed, because the pointer from getenv need
        // not stay valid after unsetenv. Once removed, the token is not inherited by programs this
        // client starts later.
        FEigenesToken = t;
        unsetenv(kLinkTokenVariable);
    }
}

// Goes against the order of construction: the ping timer stops first since its handler uses the
// mesh, then the objects that hold references to the mesh go, then the mesh itself. Dateitausch is
// left to the normal member destruction; it is declared after the two service objects it refers to
// and so is destroyed before them.
TkvOnlineForm::~TkvOnlineForm() {
    PingTimer.SetEnabled(false);
    IPListe.reset();
    Rueckverbindung.reset();
    RaumServer.reset();
    Raeume.reset();
    HttpCli1.abort();
    feedbackHTTP.abort();
    FVerbindungsfenster.reset();
    Portfreigabe.reset();
    Netz.reset();
    FKandidaten.clear();
    FListen.reset();
    FTavolina.reset();
    FLokal.reset();
    FLokalServer.reset();
    if (Handle) platform::UnregisterWindow(Handle);
}

std::string TkvOnlineForm::MeldungsText(int nummer) {
    return Meldungen.MeldungsText(nummer);
}

void TkvOnlineForm::Melde(int nummer, bool fehler) {
    if (fehler)
        platform::messageBoxError(Titel(), MeldungsText(nummer));
    else
        platform::messageBoxInformation(Titel(), MeldungsText(nummer));
}

common::TDateTime TkvOnlineForm::ServerZeitGMT() {
    // Passes both the PC's UTC time and the running tick count to SyncUhr. Log lines, exception
    // stamps and quiet mode take their time from here, so they can be compared with each other.
    return SyncUhr.GMT(platform::systemTimeUtc(), platform::tickCount64());
}

void TkvOnlineForm::ProtokollZeile(int nummer, const std::string& text) {
    Protokoll.ProtokollZeile(nummer, text);
}

void TkvOnlineForm::ExceptionProtokollieren(const std::string& wo) {
    AusnahmeLog.ExceptionProtokollieren(wo);
}

// ---------------------------------------------------------------- start

void TkvOnlineForm::FormCreate() {
    // 1. The user of a per-user start, or of the game program's start.
    OnlineBenutzer.clear();
    // The comparison with rfind at position 0 is a prefix test. "USERanna" gives "anna"; otherwise
    // "/USER:" may stand anywhere, so "x/USER:anna" is found at 1 and cut at 1 + 6 = 7, again
    // "anna". With no parameter or more than one, the user stays empty and is logged as Hauptuser.
    if (Parameter.size() == 1 && Parameter[0].rfind("USER", 0) == 0) {
        OnlineBenutzer = Parameter[0].substr(4);
    } else if (Parameter.size() == 1) {
        if (const auto p = Parameter[0].find("/USER:"); p != std::string::npos)
            OnlineBenutzer = Parameter[0].substr(p + 6);
    }
    if (!OnlineBenutzer.empty()) {
        common::OnlineBenutzerSetzen(OnlineBenutzer);
        ProtokollZeile(0, "User=" + OnlineBenutzer);
    }
    // 2.-3.
    Protokoll.ProtokollSpeicher.clear();
    AusnahmeLog.ExceptionZaehler = 0;
    DirsCreate();
    EigenerBuild = -1;
    StartTick = platform::GetTickCount();
    SchliessenSchritt = 0;
    // 4.-5.
    ProtokollZeile(0, "Start jt=1");
    ProtokollZeile(0, "User=" + (OnlineBenutzer.empty() ? std::string("Hauptuser") : OnlineBenutzer));
    ProtokollZeile(0, "Zeitzone = " + DeltaGMTText(GetDeltaGMT()));
    // The edition texts are set twice. This first call has no settings file yet, but Titel and the
    // message texts used before OptFileOeffnen already need values; the second call, with Werte,
    // replaces them.
    Edition = EditionstexteSetzen(nullptr);
    // 6.-9.
    std::error_code ec;
    // The error code overload keeps a missing bootlog from throwing. From here on "Step/Nr" is
    // overwritten as the start goes on, so after a start that broke off the file shows the last
    // stage reached.
    fs::remove(DatenOrdner() + "bootlog.txt", ec);
    BootLog = std::make_unique<common::TMeinIniFile>(DatenOrdner() + "bootlog.txt", WerteDienste);
    BootLog->WriteString("FtDir", "Create", "0");
    if (!fs::is_directory(common::AppDataOrdner(), ec) && !common::AppDataOrdner().empty() &&
        !fs::create_directories(common::AppDataOrdner(), ec))
        BootLog->WriteString("FtDir", "Error", "1");
    for (const char* nr : {"1", "2", "3"}) BootLog->WriteString("Step", "Nr", nr);
    // Text 214 serves as a file name, so changing it in the catalogue changes which file is
    // copied. The copy is skipped when data and program folder are the same, where source and
    // target would be one file.
    const std::string rangliste = MeldungsText(214);
    if (DatenOrdner() != common::ProgrammOrdner() && fs::exists(common::ProgrammOrdner() + rangliste, ec))
        fs::copy_file(common::ProgrammOrdner() + rangliste, DatenOrdner() + rangliste,
                      fs::copy_options::overwrite_existing, ec);
    DatenOrdnerCache.clear();
    BootLog->WriteString("Step", "Nr", "4");
    // 10.
    OptFileOeffnen();
    Edition = EditionstexteSetzen(Werte.get());
    ProtokollZeile(0, "Starts " + Werte->ReadString("Start", "Dat", "") + " " +
                          std::to_string(Werte->ReadInteger("Start", "OK", -1)) + "/" +
                          std::to_string(Werte->ReadInteger("Start", "Btn", -1)));
    Portfreigabe->UPnPStatusPruefen();
    // 11.-12. The file exchange's folders and settings; the player store (kvonline/community).
    Dateitausch->VerzeichnisseErzeugen();
    Dateitausch->EinstellungenLaden();
    // The housekeeping of the received files (the community's timer runs it again,
    // kvonline/community).
    Dateitausch->AlleDateienLinksPruefen();
    Dateitausch->NeueDateienLinksPruefen();
    Dateitausch->PruefeObDateiOrdnerLeer();
    Dateitausch->DatKnopf = Werte->ReadBool("Einstellungen", "DATButton", true);
    Netz->EigenerP2PZustand = Dateitausch->Aktiv ? 1 : 0;
    DatKnopfSetzen(true);
    BootLog->WriteString("Step", "Nr", "5");
    // 13. The game program: in the data folder, above the program's folder, or where it was installed.
    DuzoOrdner.clear();
    // The program folder ends in a separator, so the first parent_path only strips that and the
    // second goes up one level: "/opt/kv/online/" becomes "/opt/kv/online" and then "/opt/kv".
    const fs::path oben = fs::path(common::ProgrammOrdner()).parent_path().parent_path();
    const std::string inst = ReadFromRegistry("InstDir", "DuzoOrdnerSuchen");
    // The order is the precedence: the first folder that holds the program file wins. Empty
    // candidates are skipped, as otherwise the bare file name would be looked up in the current
    // directory.
    for (const std::string& ordner :
         {DatenOrdner(), oben.empty() ? std::string() : common::MitTrenner(oben.string()),
          inst.empty() ? std::string() : common::MitTrenner(inst)}) {
        if (!ordner.empty() && fs::exists(ordner + kDuzoProgramm, ec)) {
            DuzoOrdner = ordner;
            break;
        }
    }
    if (DuzoOrdner.empty()) {
        ProtokollZeile(0, "Jassdir unbekannt");
        platform::messageBoxError(Titel(), MeldungsText(227) + MeldungsText(228));
        BootLog->WriteString("Step", "Nr", "6");
        BootLog->UpdateFile();
        // Without the game program the start ends here. Nothing below runs: EigenerBuild stays -1,
        // ProgrammVersion stays empty, and neither the tray icon nor procedure 16 for the local
        // link is requested.
        ProzedurPosten(22);
        return;
    }
    ProtokollZeile(0, "Jassdir = " + DuzoOrdner);
    // 14.
    for (const TEditionsBild& b : EditionsBilder(DatenOrdner())) F.EditionsBildLaden(b.Komponente, b.Datei);
    OnlineListeSchriftLaden();
    // The setting is inverted: true selects window messages, while false or a missing key selects
    // TCP.
    DuzoTcpVerbindung = !Werte->ReadBool("Einstellungen", "kvZavudoRude_WM", false);
    // 15.
    LetztenRaumWaehlen();
    // Must follow LetztenRaumWaehlen, which may change the selection in the room box that
    // GewaehlterRaum reads.
    Netz->AktuellerRaum = GewaehlterRaum();
    // Times are counted in days, so this is a moment one day ago, meaning no quiet mode. It holds
    // only until the stored value is read further down.
    RuheBis = ServerZeitGMT() - 1;
    Netz->EigeneNummer = -1;
    fs::current_path(DatenOrdner(), ec);
    // 17.
    // The program file's version, which the build gives both programs alike.
    ProgrammVersion = common::TKLVersionInfo().GetValue("Fileversion");
    ProtokollZeile(0, "kvOnline Version: " + ProgrammVersion);
    ProtokollZeile(0, "minTick=" + std::to_string(platform::GetTickCount() / 60000));
    ProtokollZeile(0, "kvOnline gestartet");
    Startbericht();
    // 18. The client starts Offline.
    DeinstallListeErgaenzen("werte.txt");
    ProtokollZeile(0, DuzoTcpVerbindung ? "Duzo <-> Zavudorude via tcp miteinander verbunden"
                                        : "Duzo <-> Zavudorude via WindowsMessages miteinander verbunden");
    ProtokollZeile(0, std::string("Sound=") +
                          (Werte->ReadString("soundEinstellungen", "Sound", "1") == "1" ? "1" : "0"));
    // 19.
    Werte->WriteString("Version", "Nr", ProgrammVersion);
    ProtokollZeile(
        0, std::string("PingProblemEin = ") + (Werte->ReadBool("VServer", "PingProblem", true) ? "1" : "0"));
    // 21. Administrator flags, from the mirror.
    const char* admin[3] = {"JAdm", "JAdmin2", "JAdmin3"};
    const char* adminLog[3] = {"ADMIN", "ADMIN X", "ADMIN 3"};
    for (int i = 0; i < 3; ++i) {
        AdminFlagge[i] = ReadFromRegistry(admin[i], "FormCreate") == "Y";
        if (AdminFlagge[i]) ProtokollZeile(0, adminLog[i]);
    }
    // 22.
    const auto punkt3 = [&] {
        std::size_t p = 0;
        for (int i = 0; i < 3 && p != std::string::npos; ++i) p = ProgrammVersion.find('.', p ? p + 1 : 0);
        return p;
    }();
    // 0 stands for a version without a build part, as opposed to -1, which means that the version
    // has not been read yet.
    EigenerBuild = 0;
    if (punkt3 != std::string::npos) common::GanzeZahlLesen(ProgrammVersion.substr(punkt3 + 1), EigenerBuild);
    // The slots' sockets are the peer mesh's (kvonline/peer).
    AdressenSetzen();
    VoraussetzungGeladen = Werte->ReadDateTime("Conn", "VorausstzungGeladen", 0);
    UpdatePruefungAnstehend = true;
    ServerZeitBasisAbgleichen();
    // 23. Quiet mode.
    RuheBis = Werte->ReadDateTime("Einstellungen", "SX", 0);
    if (RuheBis > 0 && ServerZeitGMT() > RuheBis) {
        ProtokollZeile(0, "S-Mode DEL");
        RuheBis = 0;
        Werte->DeleteKey("Einstellungen", "SX");
        WerteSichern();
    }
    // The cast drops the fraction, so a value of less than one whole day counts as off. For the
    // log, days become minutes by the factor 1440: an end half a day away shows as 720M.
    if (static_cast<long long>(RuheBis) != 0)
        ProtokollZeile(
            0,
            "S-Mode ON " + std::to_string(static_cast<long long>((RuheBis - ServerZeitGMT()) * 1440)) + "M");
    else
        ProtokollZeile(0, "S-Mode OFF");
    BootLog->WriteString("Step", "Nr", "7");
    // 25. The desktop shortcut belongs to the community's shell helpers (kvonline/community).
    // 26. The log-in fields; the password is stored sealed and never goes to a log.
    const std::string name = Werte->ReadString("BenutzerIn", "Name", "");
    F.AnmeldeFelderSetzen(
        name, common::GeheimnisOeffnen(SchluesselDatei(), Werte->ReadString("BenutzerIn", "Passwort", "")));
    ProtokollZeile(0, "kvOnline liest User N=" + name);
    // The name is read back from the window, not taken from the settings, so EigenerName matches
    // what the field really holds. The fields must therefore be filled first.
    EigenerName = std::string(common::Getrimmt(F.AnmeldeName()));
    // 27.
    Werte->WriteString("Raum", "Default", "kvopen.txt");
    F.Platzieren(Werte->ReadInteger("Form", "Left", 10), Werte->ReadInteger("Form", "Top", 10));
    // 28. Logs beyond their limits are moved aside.
    DateiGroesseBegrenzen(DatenOrdner() + "errors.txt", 64000);
    DateiGroesseBegrenzen(DatenOrdner() + "errors_kva.txt", 64000);
    DateiGroesseBegrenzen(DatenOrdner() + "errors_kvo.txt", 640000);
    DateiGroesseBegrenzen(DatenOrdner() + "tempFiles/Verbindungen/dserr.txt", 64000);
    WerteSichern();
    AlteDateienLoeschen();
    SpeicherBericht();
    DebugModus = Werte->ReadBool("Einstellungen", "Debug", false);
    TrayIconEin = Werte->ReadBool("Einstellungen", "TrayIcon", true);
    if (TrayIconEin) TrayIconHinzufuegen();
    // 29.
    if (Einzelstart) Einzelstart->FensterHandleMerken(Handle);
    // 30. The local link opens once the window runs its loop.
    ProzedurPosten(16);
    // 32.
    BootLog->WriteString("IOResult ", "Error", "0");
    BootLog->UpdateFile();
    BootLog.reset();
    // 33.
    DuzoFensterSuchen();
    // Over window messages the ping timer has to run before any log-in, because PingTimerTimer is
    // what keeps looking for the game window. It does so every 3 seconds instead of the 7 the
    // timer was made with.
    if (!DuzoTcpVerbindung) {
        PingTimer.SetInterval(3000);
        PingTimer.SetEnabled(true);
    }
    // The info page over the table view, before the first log-in.
    if (Werte->ReadBool("Einstellungen", "InfoWebSeite", true)) ProzedurPosten(59);
    StatusLabelSetzen();
    LoginPanelAktualisieren();
    formtitel();
}

// ---------------------------------------------------------------- shutdown

bool TkvOnlineForm::FormCloseQuery() {
    // Asked several times for one close. Offline with nothing open, the first call goes from step
    // 0 over 1 to 2, the second from 2 to 3, and the third answers true. If the first call still
    // had to close a connection or stop a timer, it stays at 1 and one more call is needed. Each
    // refusal on this path posts procedure 10.
    const int anfang = SchliessenSchritt;
    std::string schritt = "1";
    try {
        ProtokollZeile(0, "FormCloseQuery s=" + std::to_string(SchliessenSchritt));
        // When the session ends there is no time for passes or a log-off: the sockets are closed
        // and the window may go at once.
        if (WindowsShutdownZaehler > 0) {
            SchliesseSockets();
            return true;
        }
        schritt += "2";
        if (FClientZustand == TState::Online) {
            // Online, the client logs off first and closes afterwards; while a game runs, or when the
            // tray can keep it, it hides there instead and stays online.
            const bool linkDa = DuzoTcpVerbindung ? FTavolina && FTavolina->IsConnected() : WMVerbindungAktiv;
            // The number is checked before it is used as an index; without a valid own slot e
            // stays null, and the two branches that hide the client are ruled out.
            const bool eigener = Netz->EigeneNummerGueltig();
            const peer::TSpielerin* e =
                eigener ? &Netz->Spielerinnen[static_cast<std::size_t>(Netz->EigeneNummer)] : nullptr;
            if (!linkDa) {
                AbmeldenEinleiten(10, true, false);
            } else if (e && !TestSpielLaeuft && e->Status == peer::TStatus::SpielLaeuft && DuzoSpielLaeuft) {
                ProtokollZeile(0, "Das Spiel läuft noch => kvOnline verstecken");
                InTrayMinimieren();
            } else if (DuzoVerbunden && !SchliessenVersteckt && TrayIconEin && TrayIconDa && e &&
                       !e->CMarke && !UpdateGeladen && !VersionenUngleich) {
                InTrayVerstecken();
            } else {
                AbmeldenEinleiten(11, true, false);
            }
            return false;
        }
        // Once the close has been granted, a repeated question is answered at once, without
        // running the passes again.
        if (SchliessenFertig) return true;
        schritt += "3";
        if (SchliessenSchritt == 0) SchliessenSchritt = 1;
        // Noted before the step can change, so the call that moves from 2 to 3 still refuses and
        // only the next one allows the close.
        const bool warDrei = SchliessenSchritt == 3;
        // Step 2 is tested before step 1 on purpose of order: a call that reaches 2 in the block
        // below ends there, and the sockets are closed only in the following call, after pending
        // messages had a chance to run.
        if (SchliessenSchritt == 2) {
            SchliesseSockets();
            Netz->CRouten.CCClear();
            SchliessenSchritt = 3;
        }
        if (SchliessenSchritt == 1) {
            const bool zu = AlleVerbindungenSchliessen();
            const bool timer = TimerBeenden();
            if (zu && timer) SchliessenSchritt = 2;
        }
        if (!warDrei) {
            ProzedurPosten(10);
            return false;
        }
        SchliessenFertig = true;
        return true;
    } catch (...) {
        // The log shows the step at entry and now, and how far the call came: "1" before the
        // session check, "12" in the online part, "123" in the passes. The window stays open.
        ExceptionProtokollieren("FormCloseQuery ws=" + std::to_string(WindowsShutdownZaehler) +
                                " sc=" + std::to_string(anfang) + "->" + std::to_string(SchliessenSchritt) +
                                " step=" + schritt);
        return false;
    }
}

void TkvOnlineForm::FormClose() {
    SetzeOnlineState(TState::AbmeldenLaeuft);
}

// schritt only serves the log: if something throws, it names the block that was running. The
// settings are written near the end, after the parts above have had their chance to change them.
void TkvOnlineForm::FormDestroy() {
    int schritt = 0;
    try {
        ProtokollZeile(0, "FormDestroy");
        TrayIconEntfernen();
        SpeichereVerbProto(EigenerName, 2);
        Portfreigabe->UPnPSchliessen();
        Dateitausch->EinstellungenSpeichern();
        // The room-chat log, the block lists and the connection protocol
        // belong to the community, the peer mesh and the diagnostics.
        schritt = 3;
        if (Werte && Werte->ReadBool("Einstellungen", "BilderMeldungenLoeschen", false)) {
            // Each folder is searched without its subfolders, which is why "alle" is listed
            // separately. A missing folder gives an empty loop through the error code. The
            // extension must match exactly, so "a.JPG" stays.
            for (const auto& [ordner, maske] :
                 {std::pair{"Daten/Bilder", ".jpg"}, std::pair{"Daten/Meldungen", ".txt"},
                  std::pair{"Daten/Meldungen/alle", ".txt"}, std::pair{"Daten/Chat", ".txt"}}) {
                std::error_code ec;
                for (const auto& e : fs::directory_iterator(DatenOrdner() + ordner, ec))
                    if (e.path().extension() == maske) fs::remove(e.path(), ec);
            }
            std::error_code ec;
            // The picture list ends in .txt and is therefore not caught by the .jpg mask of its
            // folder.
            fs::remove(DatenOrdner() + "Daten/Bilder/bilder.txt", ec);
        }
        schritt = 7;
        if (Werte) {
            // A position that would put the window out of reach is not stored; the next start then
            // uses the last good one.
            if (FensterPositionSpeicherbar()) {
                Werte->WriteInteger("Form", "Left", F.Links());
                Werte->WriteInteger("Form", "Top", F.Oben());
            }
            WerteSichern();
        }
        schritt = 10;
        if (Einzelstart) Einzelstart->FensterHandleDateiLoeschen();
        schritt = 12;
    } catch (...) {
        ExceptionProtokollieren("kvOnline Destroy step=" + std::to_string(schritt));
    }
}

void TkvOnlineForm::Schliessen1Click() {
    F.Schliessen();
}

void TkvOnlineForm::WMQueryEndSession() {
    // The game program is told first, while the link still exists; SchliesseSockets below closes
    // it. The raised counter makes the next FormCloseQuery agree at once.
    SendeAnDuzo(249, "WMQueryEndSession");
    SchliessenSchritt = 1;
    ++WindowsShutdownZaehler;
    SchliesseSockets();
}

void TkvOnlineForm::SitzungEndet() {
    ProtokollZeile(0, "Sitzung endet");
    WMQueryEndSession();
    // Comes after WMQueryEndSession because this request leads to FormCloseQuery, which would
    // otherwise begin with a log-off while online.
    F.Schliessen();
}

bool TkvOnlineForm::FensterPositionSpeicherbar() {
    try {
        const int hoehe = F.BildschirmHoehe();
        // On a screen of 1920 x 1000 the top may lie between 0 and 960, and a window 800 wide may
        // start at 1520 at most, so that at least its left half is visible. Negative positions are
        // refused.
        return F.Oben() >= 0 && F.Oben() <= hoehe * 96 / 100 && F.Links() >= 0 &&
               F.Links() + F.Breite() / 2 <= F.BildschirmBreite();
    } catch (...) {
        ExceptionProtokollieren("formposispeichern");
        return false;
    }
}

// Stops the timers and returns true only if none was running. The first call in a shutdown
// therefore often returns false and the next one true, which is what lets FormCloseQuery move on.
bool TkvOnlineForm::TimerBeenden() {
    bool keiner = true;
    for (platform::Timer* t : {&PingTimer, &Timer1, &StartKnopfTimer, &KandidatenUhr,
                               &FVerbindungsfenster->Timer1, &FVerbindungsfenster->Progress}) {
        if (t->Enabled()) keiner = false;
        t->SetEnabled(false);
    }
    return keiner;
}

void TkvOnlineForm::SchliesseSockets() {
    try {
        // Raises the step to at least 1 but never lowers it: FormCloseQuery also calls this at
        // step 2, and falling back would repeat the earlier passes.
        SchliessenSchritt = std::max(SchliessenSchritt, 1);
        // Set before the connections are cut, so that handlers triggered by the aborts already see
        // that the client is closing.
        ProgrammWirdBeendet = true;
        HttpCli1.abort();
        feedbackHTTP.abort();
        FKandidaten.clear();
        if (FListen) FListen->Close();
        Netz->ListenerSchliessen();
        if (FTavolina) FTavolina->Close();
        if (FLokal) FLokal->Close();
        RaumServer->Schliessen();
        // The slots' sockets belong to the peer mesh.
        HttpAbbrechen();
        TimerBeenden();
    } catch (...) {
        ExceptionProtokollieren("SchliesseSockets");
    }
}

// Closes what is open and returns true only when there was nothing left to close, so a shutdown
// pass that did work is followed by another. Unlike SchliesseSockets it leaves the HTTP clients
// and the room server alone.
bool TkvOnlineForm::AlleVerbindungenSchliessen() {
    bool ergebnis = true;
    try {
        if (Netz->AnzahlVerbundene() > 0 || Netz->ListenerPort() != 0) {
            Netz->SchliesseAlleVerbindungen();
            Netz->ListenerSchliessen();
            ergebnis = false;
        }
        if (DuzoTcpVerbindung) {
            if (FListen && FListen->IsListening()) {
                FListen->Close();
                ergebnis = false;
            }
            if (FTavolina && FTavolina->IsConnected()) {
                FTavolina->Close();
                ergebnis = false;
            }
        } else if (WMVerbindungAktiv) {
            // The closing word has to go out before the line is closed. Clearing the flag
            // afterwards makes the next pass find nothing to do here.
            SendeAnDuzo(249, "WM_COPYDATA CLOSE");
            if (FLokal) FLokal->Close();
            WMVerbindungAktiv = false;
            ergebnis = false;
        }
    } catch (...) {
    }
    return ergebnis;
}

// ---------------------------------------------------------------- messages

void TkvOnlineForm::ProzedurPosten(int nummer, platform::LPARAM arg) {
    // Only queues the procedure: the caller finishes first, and Nachricht later passes number and
    // argument to Procausfuehren.
    platform::PostMessage(Handle, WM_PROCAUSFUEHREN, static_cast<platform::WPARAM>(nummer), arg);
}

// Exceptions end here and are logged, so none reaches the message loop. The result is 0 for
// handled and unknown messages alike.
platform::LRESULT TkvOnlineForm::Nachricht(std::uint32_t msg, platform::WPARAM w, platform::LPARAM l) {
    try {
        switch (msg) {
            case WM_PROCAUSFUEHREN:
                Procausfuehren(w, l);
                break;
            case WM_NOCHMEHRABARBEITEN:
                // Slots 0..99 are the peers' buffers; the rest is the local link.
                if (l < 0 || l > 99)
                    BefehleAbarbeiten(-1);
                else
                    try {
                        Netz->BefehleAbarbeiten(static_cast<int>(l));
                    } catch (...) {
                        ExceptionProtokollieren("NochMehrAbarbeiten");
                        // If a peer's data cannot be processed, only that peer's slot is reset;
                        // the other slots and the client carry on.
                        Netz->SpielerinInitialisieren(static_cast<int>(l));
                    }
                break;
            case WM_VERBINDUNGSANFRAGE:
                Netz->VerbindungsAnfrageAusfuehren(static_cast<int>(w));
                break;
            case WM_ANMELDESCHRITT:
                AnmeldungAusfuehren();
                break;
            case WM_REFRESH:
                Netz->Refresh();
                // The online list follows the refresh (kvonline/community, OnlineBoxAktualisieren);
                // its end checks who came into the room.
                EintrittsTonPruefen();
                break;
            case WM_MELDUNGZEIGEN:
                // The message window belongs to the community (kvonline/community).
                break;
            case WM_ADRESSBERICHT:
                AdressBerichtPosten();
                break;
            default:
                break;
        }
    } catch (...) {
        ExceptionProtokollieren("NochMehrAbarbeiten");
    }
    return 0;
}

void TkvOnlineForm::OnlineFensterInVordergrund(int aufrufer) {
    try {
        // A hidden window, for instance one in the tray, is not brought back by this.
        if (!F.Sichtbar()) return;
        F.NachVorn();
        ProtokollZeile(0, "Zavudorudefenster in den Vordergrund g=" + std::to_string(aufrufer) +
                              " l=" + std::to_string(F.Links()) + " t=" + std::to_string(F.Oben()) +
                              " w=" + std::to_string(F.Breite()) + " h=" + std::to_string(F.Hoehe()));
        ProzedurPosten(30, 3);
    } catch (...) {
        ExceptionProtokollieren("kvOnlineInVordergrund g=" + std::to_string(aufrufer));
    }
}

void TkvOnlineForm::OnlineFensterInVordergrundAnfordern() {
    if (F.IstAktiv()) return;
    ProtokollZeile(0, "kvOnline ist momentan nicht aktiv => kvOnline in den Vordergrund rücken.");
    ProzedurPosten(74);
}

// The search for the game window runs only without TCP and stops once the link has been active.
// Block codes and downloads need the lobby and are left out while the client is not online; the
// mesh's own round runs in every state.
void TkvOnlineForm::PingTimerTimer() {
    if (!DuzoTcpVerbindung && !DuzoLinkWarAktiv) DuzoFensterSuchen();
    if (DuzoVerbunden) DuzoAnpingen();
    // The empty braces give an empty name, which addresses everybody concerned instead of one
    // player.
    if (FClientZustand == TState::Online) SendeBlockCodes({});
    Netz->PingTimerTimer();
    // Downloads whose requests went unanswered are asked again.
    if (FClientZustand == TState::Online) P2PDownloadenWennErlaubt();
}

void TkvOnlineForm::passwortbuttonClick() {
    platform::messageBoxInformation(Titel(), MeldungsText(291) + Werte->ReadString("Teste", "eMail", ""));
}

void TkvOnlineForm::MinimiertSetzen(bool minimiert) {
    Minimiert = minimiert;
    // Restored, the table view is drawn anew (kvonline/lobby, SpielfeldAnzeigen).
}

void TkvOnlineForm::StarteDasSpiel(int, bool) {
    PCUhrPruefen();
    // A downloaded update is installed before a table is opened.
    if (Netz->UpdateInstallierenFrage(UpdateGeladen)) return;
    // Opening the table (checks, rankings, the new-game dialog) is the lobby's (kvonline/lobby,
    // StarteDasSpiel).
}

void TkvOnlineForm::RaumChatZeigen() {
    // The room chat window is the community's (kvonline/community, Tchatfenster).
}

void TkvOnlineForm::QualitaetsInfoZeigen() {
    platform::messageBoxInformation(Titel(), MeldungsText(310));
    // The window "Fertig spielen" that lists the figures is the community's (kvonline/community,
    // TWerWieOft).
}

// Ends only the download client; the log-in and info clients are aborted by the callers that need
// it. Its own catch lets SchliesseSockets go on to stop the timers even if the abort throws.
void TkvOnlineForm::HttpAbbrechen() {
    try {
        httpget.abort();
    } catch (...) {
        ExceptionProtokollieren("httpabort");
    }
}

}  // namespace kvonline::shell
