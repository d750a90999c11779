/*
 * Adds one TCP port mapping on the router per run and takes it away again at close.
 * EventuellUPnPEinschalten decides on the GUI thread and starts the worker, AddUPNPEntry talks to
 * the router there, and UPnPThreadEnde joins it and writes its queued lines to the log. Error
 * markers are set before a router call and deleted only after success, so an interrupted call
 * leaves its marker behind. UPnPStatusPruefen and later attempts act on these markers. Worker and
 * GUI thread share two atomic flags and a log queue under a mutex.
 */
#include "kvonline/peer/portfreigabe.h"

#include <miniupnpc/miniupnpc.h>
#include <miniupnpc/upnpcommands.h>
#include <miniupnpc/upnperrors.h>

#include <chrono>

#include "common/texte.h"
#include "kvonline/peer/peernetz.h"

namespace kvonline::peer {

namespace {

constexpr const char* kSektion = "UPNP";

// The router's IGD service, found through its root description (a setting) or by SSDP.
struct TRouter {
    UPNPUrls urls{};
    IGDdatas daten{};
    bool da = false;
    ~TRouter() {
        // The URLs are freed only if the library filled them, which includes a device that Finden
        // turned down with result 3.
        if (da) FreeUPNPUrls(&urls);
    }
    // A given description URL is asked directly and nothing else is tried if that fails; an empty
    // one leads to the SSDP search.
    bool Finden(const std::string& beschreibung) {
        char lan[64] = {0};
        if (!beschreibung.empty()) {
            da = UPNP_GetIGDFromUrl(beschreibung.c_str(), &urls, &daten, lan, sizeof lan) == 1;
            return da;
        }
        int fehler = 0;
        UPNPDev* liste = upnpDiscover(2000, nullptr, nullptr, UPNP_LOCAL_PORT_ANY, 0, 2, &fehler);
        if (liste == nullptr) return false;
        const int r = UPNP_GetValidIGD(liste, &urls, &daten, lan, sizeof lan);
        // The device list is needed only for the selection, so it is freed here, ahead of both
        // returns below.
        freeUPNPDevlist(liste);
        if (r == 0) return false;
        da = true;
        // 3: a UPnP device that is no gateway.
        return r != 3;
    }
    std::string Anzahl() {
        unsigned int n = 0;
        if (UPNP_GetPortMappingNumberOfEntries(urls.controlURL, daten.first.servicetype, &n) !=
            UPNPCOMMAND_SUCCESS)
            return "?";
        return std::to_string(n);
    }
};

}  // namespace

TPortFreigabe::TPortFreigabe(TNetzDienste& dienste, platform::HWND fenster, TPeerNetz& netz)
    : D(dienste), FFenster(fenster), FNetz(netz) {}

TPortFreigabe::~TPortFreigabe() {
    // Destroying a std::thread that is still joinable would end the program, and the worker uses
    // this object through its captured pointer.
    if (FThread.joinable()) FThread.join();
}

std::string TPortFreigabe::Geraet() {
    return D.WerteDatei().ReadString("Einstellungen", "UPnPGeraet", "");
}

void TPortFreigabe::Merken(const std::string& key, const std::string& wert) {
    D.WerteDatei().WriteString(kSektion, key, wert);
    D.WerteDatei().UpdateFile();
}

void TPortFreigabe::Loeschen(const std::string& key) {
    D.WerteDatei().DeleteKey(kSektion, key);
    D.WerteDatei().UpdateFile();
}

void TPortFreigabe::ThreadLog(const std::string& text) {
    std::lock_guard l(FSperre);
    FThreadLog.push_back(text);
}

void TPortFreigabe::UPnPStatusPruefen() {
    auto& w = D.WerteDatei();
    const bool upnp = w.ReadBool("Einstellungen", "UPnP", false);
    // A missing key or any value other than "1" is logged as 0.
    auto eins = [&](const char* key) { return w.ReadString(kSektion, key, "") == "1" ? "1" : "0"; };
    D.ProtokollZeile(0, std::string("UPnP = ") + (upnp ? "1" : "0"));
    D.ProtokollZeile(
        0, std::string("UPnPImmer = ") + (w.ReadBool("Einstellungen", "UPnPImmer", false) ? "1" : "0"));
    D.ProtokollZeile(0, std::string("CLERR=") + eins("CLERR"));
    D.ProtokollZeile(0, std::string("ADD=") + eins("ADDERROR"));
    D.ProtokollZeile(0, std::string("DEL=") + eins("DELERROR"));
    D.ProtokollZeile(0, "Port=" + w.ReadString(kSektion, "ADDOK", ""));
    D.ProtokollZeile(0, "UPNP END");
    // ADDERROR itself stays set, so if the user turns UPnP on again, no mapping is tried and the
    // next check switches it off once more.
    if (upnp && w.ReadString(kSektion, "ADDERROR", "") == "1") {
        D.ProtokollZeile(0, "UPnP wegen Fehler ausschalten!");
        w.WriteString(kSektion, "CLERR", "1");
        w.WriteBool("Einstellungen", "UPnP", false);
        w.UpdateFile();
    }
}

void TPortFreigabe::EventuellUPnPEinschalten(int aufrufer) {
    if (UPnPVersucht) return;
    // Set before the checks, so an attempt that ends without a worker also counts as the one of
    // this run.
    UPnPVersucht = true;
    const std::string g = std::to_string(aufrufer);
    D.ProtokollZeile(0, "EvtUPnP einschalten g=" + g);
    try {
        auto& w = D.WerteDatei();
        if (w.ReadString(kSektion, "ADDERROR", "") == "1") {
            D.ProtokollZeile(0, "ADD Error => Kein Eintrag");
            return;
        }
        bool abbilden = false;
        // UPnPImmer skips the server question. Otherwise the own number is validated before it
        // indexes Spielerinnen, and a valid number whose slot has no CMarke means no mapping.
        if (w.ReadBool("Einstellungen", "UPnPImmer", false)) {
            D.ProtokollZeile(0, "UPnP direkt beim Anmelden");
            abbilden = true;
        } else if (TPeerNetz::IstGueltigeNummer(FNetz.EigeneNummer) &&
                   !FNetz.Spielerinnen[static_cast<std::size_t>(FNetz.EigeneNummer)].CMarke) {
            D.ProtokollZeile(0, "Wir Sind Server => nicht einschalten");
        } else {
            D.ProtokollZeile(0, "Wir sind NICHT Server => UPnP prüfen");
            abbilden = true;
        }
        // The UPnP setting has the last word, even over UPnPImmer.
        if (abbilden && !w.ReadBool("Einstellungen", "UPnP", false)) {
            D.ProtokollZeile(0, "User will UPnP nicht verwenden");
            abbilden = false;
        }
        if (abbilden) {
            D.ProtokollZeile(0, "User will UPnP verwenden => Thread starten");
            int port = 0;
            // ListenPort is text; if it can't be read as a number the port becomes 0, and no
            // worker starts.
            if (!common::GanzeZahlLesen(FNetz.ListenPort, port)) port = 0;
            UPnPPort = port;
            UPnPName = "kvOnline";
            UPnPAktion = "Add";
            D.ProtokollZeile(0, "N=" + UPnPName + " P=" + std::to_string(UPnPPort));
            const std::string lanIP = FNetz.GetLANIP();
            // Assigning to a thread that is still joinable would end the program, hence the second
            // condition.
            if (UPnPPort != 0 && !FThread.joinable()) {
                D.ProtokollZeile(0, "UPnPThread.Create");
                D.ProtokollZeile(0, "AddUPNPEntry n=" + UPnPName + " p=" + std::to_string(UPnPPort) +
                                        " lip=" + lanIP + " pr=tcp");
                // Without a network adapter there is no router to ask.
                if (lanIP != "127.0.0.1") {
                    // Written before the router is asked: a hang or crash during the call counts as a
                    // refusal.
                    Merken("ADDERROR", "1");
                    FGeraet = Geraet();
                    // Set before the thread exists; set afterwards, it could overwrite the false
                    // of a worker that finished quickly.
                    UPnPLaeuft = true;
                    // Port, name and address are captured as copies, so the worker doesn't read
                    // the plain members that the GUI thread owns.
                    FThread = std::thread([this, port = UPnPPort, name = UPnPName, lanIP] {
                        // An exception leaving the thread function would end the program, so it
                        // becomes a queued log line and UPnPEintragOK stays false.
                        try {
                            AddUPNPEntry(port, name, lanIP);
                        } catch (...) {
                            ThreadLog("UPnPThread n=" + name + " p=" + std::to_string(port));
                        }
                        UPnPLaeuft = false;
                        platform::PostMessage(FFenster, WM_PROCAUSFUEHREN, 71, 0);
                    });
                } else {
                    D.ProtokollZeile(0, "AddUPNPEntry END r=0");
                }
            }
        }
        D.ProtokollZeile(0, "EvtUPnP END");
    } catch (...) {
        Merken("ADDERROR", "1");
        D.ExceptionProtokollieren("EventuellUPnPEinschalten g=" + g);
    }
}

bool TPortFreigabe::AddUPNPEntry(int port, const std::string& name, const std::string& lanIP) {
    const std::string p = std::to_string(port);
    TRouter router;
    bool ok = false;
    if (router.Finden(FGeraet)) {
        ThreadLog("ap=" + router.Anzahl());
        // External and internal port are the same: port 5000 on the router leads to port 5000 at
        // lanIP. The lease "0" sets no expiry, which is why the mapping has to be removed at
        // close.
        const int r = UPNP_AddPortMapping(router.urls.controlURL, router.daten.first.servicetype, p.c_str(),
                                          p.c_str(), lanIP.c_str(), name.c_str(), "TCP", nullptr, "0");
        ok = r == UPNPCOMMAND_SUCCESS;
        if (!ok) ThreadLog(std::string("UPnP: ") + strupnperror(r));
    }
    if (ok) {
        UPnPEintragOK = true;
    } else {
        ThreadLog("Der UPnP Port " + name + ":" + p + " konnte nicht hinzugefügt werden.\n" +
                  "Überprüfe, ob dein Router UPnP unterstützt und ob UPnP eingeschaltet ist.");
    }
    ThreadLog(std::string("AddUPNPEntry END r=") + (ok ? "1" : "0"));
    return ok;
}

bool TPortFreigabe::UPnPThreadEnde() {
    // After the join the worker can add no more lines, so the swap below takes all of them. A
    // second call finds nothing to join.
    if (FThread.joinable()) FThread.join();
    std::vector<std::string> zeilen;
    {
        std::lock_guard l(FSperre);
        // Swapping keeps the lock short; the log is written without it.
        zeilen.swap(FThreadLog);
    }
    for (const auto& z : zeilen) D.ProtokollZeile(0, z);
    // On failure ADDERROR keeps the "1" written before the start, and that is how the refusal is
    // remembered.
    if (!UPnPEintragOK) return false;
    try {
        Loeschen("ADDERROR");
    } catch (...) {
        D.ExceptionProtokollieren("UPnPThread n=" + UPnPName + " p=" + std::to_string(UPnPPort));
    }
    return true;
}

void TPortFreigabe::DelUPnPEntry(int port, const std::string& name) {
    // Blocks the calling thread for the whole pause; 0 or less skips it.
    if (EntfernenWarteMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(EntfernenWarteMs));
    const std::string p = std::to_string(port);
    D.ProtokollZeile(0, "DelUPnPEntry n=" + name + " p=" + p);
    // Stays set unless the router confirms the removal, and then UPnPSchliessen skips the removal
    // in later runs.
    Merken("DELERROR", "1");
    TRouter router;
    bool ok = false;
    if (router.Finden(Geraet())) {
        D.ProtokollZeile(0, "ap=" + router.Anzahl());
        ok = UPNP_DeletePortMapping(router.urls.controlURL, router.daten.first.servicetype, p.c_str(), "TCP",
                                    nullptr) == UPNPCOMMAND_SUCCESS;
    }
    if (ok)
        Loeschen("DELERROR");
    else
        D.ProtokollZeile(0, "Der UPnP Port " + name + ":" + p + " konnte nicht gelöscht werden.\n" +
                                "Überprüfe, ob dein Router UPnP unterstützt und ob UPnP eingeschaltet ist.");
    D.ProtokollZeile(0, "DelUPnPEntry END");
}

void TPortFreigabe::UPnPSchliessen() {
    D.ProtokollZeile(0, "UPnPSchliessen");
    try {
        // A worker that ended before its message ran hands over its lines first.
        if (!UPnPLaeuft && FThread.joinable()) UPnPThreadEnde();
        if (UPnPEintragOK) {
            // Noted before the removal is tried; UPnPStatusPruefen logs it as "Port=".
            Merken("ADDOK", std::to_string(UPnPPort));
            D.ProtokollZeile(0, "A=1");
            if (D.WerteDatei().ReadString(kSektion, "DELERROR", "") == "1") {
                D.ProtokollZeile(0, "DEL Fehler => Kein Austrag");
            } else if (UPnPLaeuft) {
                D.ProtokollZeile(0, "UPnPLaeuft=1");
            } else {
                D.ProtokollZeile(0, "UPnPLaeuft=0");
                if (UPnPPort != 0 && !UPnPName.empty()) {
                    D.ProtokollZeile(0, "DEL");
                    DelUPnPEntry(UPnPPort, UPnPName);
                }
            }
        }
    } catch (...) {
        // An exception counts as a failed removal.
        Merken("DELERROR", "1");
        D.ExceptionProtokollieren("UPnPSchliessen");
    }
    D.ProtokollZeile(0, "UPnPSchliessen END");
}

}  // namespace kvonline::peer
