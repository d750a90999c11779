// The router's port mapping of the online client, built as main() builds it, against a stand-in
// router on loopback: its root description and its WANIPConnection service answer the SOAP calls
// of the client (the description's address is the setting that SSDP would otherwise find).
#include <httplib.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/meininifile.h"
#include "platform/timer.h"
#include "tests/kvonline/peer/raum_testhilfe.h"
#include "tests/kvonline/shell/kvonline_testhilfe.h"

using namespace kvonline::shell;

namespace {

// The handlers run on the server's own threads while the test thread reads the record, so the two
// meet only under FSperre. A test drives the client, then asks Aufrufe() which SOAP actions
// arrived and with what body.
class TRouterStandIn {
  public:
    TRouterStandIn() {
        FServer.Get("/rootDesc.xml", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kBeschreibung, "text/xml");
        });
        FServer.Post("/ctl/IPConn", [this](const httplib::Request& req, httplib::Response& res) {
            std::string aktion = req.get_header_value("SOAPAction");
            // A header ending in "WANIPConnection:1#AddPortMapping" plus a closing quote is cut to
            // the text after the '#', then loses the quote. With no '#', find gives npos, npos + 1
            // wraps to 0 and the whole text stays.
            aktion = aktion.substr(aktion.find('#') + 1);
            if (!aktion.empty() && aktion.back() == '"') aktion.pop_back();
            bool ablehnen;
            {
                std::lock_guard l(FSperre);
                // Recorded before the refusal is decided, so a refused call counts in Aufrufe()
                // too.
                FAufrufe.push_back({aktion, req.body});
                ablehnen = Ablehnen && aktion == "AddPortMapping";
            }
            if (ablehnen) {
                // A SOAP fault travels with HTTP status 500; the UPnP error code sits in its
                // detail element.
                res.status = 500;
                res.set_content(
                    Umschlag("<s:Fault><faultcode>s:Client</faultcode><faultstring>UPnPError</"
                             "faultstring><detail><UPnPError xmlns=\"urn:schemas-upnp-org:control-1-0\">"
                             "<errorCode>718</errorCode><errorDescription>ConflictInMappingEntry"
                             "</errorDescription></UPnPError></detail></s:Fault>"),
                    "text/xml");
                return;
            }
            // The answer element is named after the action, so an action without special handling
            // gets an empty success.
            std::string inhalt = "<u:" + aktion + "Response xmlns:u=\"" + kDienst + "\">";
            // The log-in test finds this 3 again in the client's protocol as "ap=3".
            if (aktion == "GetPortMappingNumberOfEntries")
                inhalt += "<NewPortMappingNumberOfEntries>3</NewPortMappingNumberOfEntries>";
            inhalt += "</u:" + aktion + "Response>";
            res.set_content(Umschlag(inhalt), "text/xml");
        });
        // The system picks a free port. Binding before the thread starts means Beschreibung()
        // already has the real port when the constructor returns.
        FPort = FServer.bind_to_any_port("127.0.0.1");
        FThread = std::thread([this] { FServer.listen_after_bind(); });
    }
    // Waits for the listener first: stop() has no effect on a server that is not running yet, and
    // the join would then wait forever on a thread that starts listening afterwards.
    ~TRouterStandIn() {
        while (!FServer.is_running()) std::this_thread::yield();
        FServer.stop();
        FThread.join();
    }
    std::string Beschreibung() const { return "http://127.0.0.1:" + std::to_string(FPort) + "/rootDesc.xml"; }
    struct TAufruf {
        std::string Aktion, Text;
    };
    // Returns copies in order of arrival, so the caller can go on using them without the lock
    // while further calls come in.
    std::vector<TAufruf> Aufrufe(const std::string& aktion) {
        std::lock_guard l(FSperre);
        std::vector<TAufruf> r;
        for (const auto& a : FAufrufe)
            if (a.Aktion == aktion) r.push_back(a);
        return r;
    }
    // Affects AddPortMapping alone; the other actions still succeed.
    bool Ablehnen = false;

  private:
    static constexpr const char* kDienst = "urn:schemas-upnp-org:service:WANIPConnection:1";
    // The WANIPConnection entry must name the path of the POST handler and the service type in
    // kDienst, or the client's calls miss the handler.
    static constexpr const char* kBeschreibung =
        "<?xml version=\"1.0\"?><root xmlns=\"urn:schemas-upnp-org:device-1-0\">"
        "<specVersion><major>1</major><minor>0</minor></specVersion><device>"
        "<deviceType>urn:schemas-upnp-org:device:InternetGatewayDevice:1</deviceType>"
        "<friendlyName>Testrouter</friendlyName><deviceList><device>"
        "<deviceType>urn:schemas-upnp-org:device:WANDevice:1</deviceType><serviceList><service>"
        "<serviceType>urn:schemas-upnp-org:service:WANCommonInterfaceConfig:1</serviceType>"
        "<serviceId>urn:upnp-org:serviceId:WANCommonIFC1</serviceId><controlURL>/ctl/CmnIfCfg</controlURL>"
        "<eventSubURL>/evt/CmnIfCfg</eventSubURL><SCPDURL>/WANCfg.xml</SCPDURL></service></serviceList>"
        "<deviceList><device><deviceType>urn:schemas-upnp-org:device:WANConnectionDevice:1</deviceType>"
        "<serviceList><service><serviceType>urn:schemas-upnp-org:service:WANIPConnection:1</serviceType>"
        "<serviceId>urn:upnp-org:serviceId:WANIPConn1</serviceId><controlURL>/ctl/IPConn</controlURL>"
        "<eventSubURL>/evt/IPConn</eventSubURL><SCPDURL>/WANIPCn.xml</SCPDURL></service></serviceList>"
        "</device></deviceList></device></deviceList></device></root>";
    static std::string Umschlag(const std::string& inhalt) {
        return "<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
               "s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><s:Body>" +
               inhalt + "</s:Body></s:Envelope>";
    }
    httplib::Server FServer;
    int FPort = 0;
    std::thread FThread;
    std::mutex FSperre;
    std::vector<TAufruf> FAufrufe;
};

class Portfreigabe : public TKvOnlineMitDuzo {
  protected:
    // The user wants the mapping at every log-in; the router is the stand-in.
    void Einstellen() {
        // The test writes the settings file itself, so the folder has to exist first.
        std::filesystem::create_directories(Daten());
        common::TMeinIniFile werte(Daten() + "werte.txt");
        werte.WriteBool("Einstellungen", "UPnP", true);
        werte.WriteBool("Einstellungen", "UPnPImmer", true);
        werte.WriteString("Einstellungen", "UPnPGeraet", Router.Beschreibung());
        werte.UpdateFile();
    }
    // Searches the whole protocol so far, so a hit says that a message came, not when.
    bool ImProtokoll(const std::string& teil) {
        return P->Form->Protokoll.ProtokollSpeicher.find(teil) != std::string::npos;
    }
    // As main() ends: the form's last pass, then the objects.
    void Beenden() {
        P->Form->Portfreigabe->EntfernenWarteMs = 0;
        P->Form->FormDestroy();
        // From here P is empty: until a test builds a new program, only Router, Daten() and Wert()
        // may be used.
        P->Form.reset();
        P.reset();
    }
    // Opens the file afresh each time, so it shows what the client has written out, even after its
    // end. A missing key and an empty value both give "".
    std::string Wert(const std::string& sektion, const std::string& key) {
        return common::TMeinIniFile(Daten() + "werte.txt").ReadString(sektion, key, "");
    }
    // Belongs to the fixture, not the program, so its record outlives Beenden() and spans several
    // runs.
    TRouterStandIn Router;
};

}  // namespace

TEST_F(Portfreigabe, TheLogInMapsTheListeningPortOnceAndTheCloseRemovesIt) {
    Einstellen();
    MitStandInVerbinden();
    ASSERT_TRUE(Pumpen([&] { return !P->Form->Netz->ListenPort.empty(); }));
    const std::string lan = P->Form->Netz->GetLANIP();
    if (lan == "127.0.0.1") GTEST_SKIP() << "this machine has no network adapter: nothing is mapped";
    // A copy, because the port is compared again after Beenden() has destroyed the form.
    const std::string port = P->Form->Netz->ListenPort;
    // The start made the file exchange's folders.
    for (const char* o : {"p2p/rec/GesendetVon", "p2p/snt", "p2p/dat", "p2p/log"})
        EXPECT_TRUE(std::filesystem::is_directory(Daten() + o)) << o;

    P->Form->AnmeldenClick();
    ASSERT_TRUE(Pumpen([&] { return ImProtokoll("AddUPNPEntry END r=1"); }));
    // The marker written before the router was asked is gone once it agreed.
    EXPECT_EQ(Wert("UPNP", "ADDERROR"), "");
    // A second log-in of the run asks nothing.
    P->Form->AnmeldenClick();
    // Lets work queued by the second click run before the calls are counted.
    platform::ProcessMessages();
    auto add = Router.Aufrufe("AddPortMapping");
    ASSERT_EQ(add.size(), 1u);
    // The closing "<" makes each value match whole: port 812 would not be found in
    // "<NewExternalPort>8123<".
    for (const std::string& feld : std::vector<std::string>{
             "<NewExternalPort>" + port + "<", "<NewInternalPort>" + port + "<", "<NewProtocol>TCP<",
             "<NewInternalClient>" + lan + "<", "<NewPortMappingDescription>kvOnline<", "<NewEnabled>1<"})
        EXPECT_NE(add[0].Text.find(feld), std::string::npos) << feld << "\n" << add[0].Text;
    EXPECT_TRUE(ImProtokoll("ap=3"));
    EXPECT_TRUE(Router.Aufrufe("DeletePortMapping").empty());

    Beenden();
    auto del = Router.Aufrufe("DeletePortMapping");
    ASSERT_EQ(del.size(), 1u);
    EXPECT_NE(del[0].Text.find("<NewExternalPort>" + port + "<"), std::string::npos);
    EXPECT_NE(del[0].Text.find("<NewProtocol>TCP<"), std::string::npos);
    // Unlike the error markers, the mapped port stays in the file after the close.
    EXPECT_EQ(Wert("UPNP", "ADDOK"), port);
    EXPECT_EQ(Wert("UPNP", "DELERROR"), "");
    EXPECT_EQ(Router.Aufrufe("AddPortMapping").size(), 1u);
}

TEST_F(Portfreigabe, ARefusingRouterIsRememberedAndNotAskedAgain) {
    Router.Ablehnen = true;
    Einstellen();
    MitStandInVerbinden();
    ASSERT_TRUE(Pumpen([&] { return !P->Form->Netz->ListenPort.empty(); }));
    if (P->Form->Netz->GetLANIP() == "127.0.0.1") GTEST_SKIP() << "this machine has no network adapter";

    P->Form->AnmeldenClick();
    ASSERT_TRUE(Pumpen([&] { return ImProtokoll("AddUPNPEntry END r=0"); }));
    EXPECT_TRUE(ImProtokoll("konnte nicht hinzugefügt werden"));
    // After a refusal the marker stays, and the next run finds it.
    EXPECT_EQ(Wert("UPNP", "ADDERROR"), "1");
    Beenden();
    // Nothing was added, so nothing is removed.
    EXPECT_TRUE(Router.Aufrufe("DeletePortMapping").empty());

    // The next run switches the setting off and does not ask the router.
    P = std::make_unique<TkvOnlineProgramm>();
    // Built on the same data folder, so this run reads the ADDERROR left by the first.
    ProgrammAufbauen(*P, {}, &Einzelstart);
    EXPECT_TRUE(ImProtokoll("UPnP wegen Fehler ausschalten!"));
    EXPECT_EQ(Wert("UPNP", "CLERR"), "1");
    EXPECT_EQ(Wert("Einstellungen", "UPnP"), "0");
    P->Form->AnmeldenClick();
    EXPECT_TRUE(ImProtokoll("ADD Error => Kein Eintrag"));
    platform::ProcessMessages();
    // The one call is the first run's; the router's record was not cleared in between.
    EXPECT_EQ(Router.Aufrufe("AddPortMapping").size(), 1u);
    Beenden();
}

// The lobby's rules on the ping timer, ticked by hand: the mapping is asked for once the room's links
// have had 30 s, and only once.
class PortfreigabeImRaum : public kvonline::peer::test::TRaumFixture {};

TEST_F(PortfreigabeImRaum, TheLobbyAsksForTheMappingThirtySecondsAfterEnteringTheRoom) {
    // Restores the timers in its destructor, so a failing ASSERT that leaves the test early does
    // not leave them ticked by hand for later tests.
    struct TVonHand {
        TVonHand() { platform::Timer::SetByHand(true); }
        ~TVonHand() { platform::Timer::SetByHand(false); }
    } vonHand;
    TRouterStandIn router;
    Clients.resize(1);
    auto& c = Clients[0];
    c.Name = "Spieler0";
    c.Nr = 10;
    Starten(c);
    auto& form = *c.P->Form;
    form.Portfreigabe->EntfernenWarteMs = 0;
    // Set through the running client's own settings, since it has already started, and before the
    // log-in.
    form.Werte->WriteBool("Einstellungen", "UPnP", true);
    form.Werte->WriteBool("Einstellungen", "UPnPImmer", true);
    form.Werte->WriteString("Einstellungen", "UPnPGeraet", router.Beschreibung());
    ListeVeroeffentlichen();
    Anmelden(c);
    auto& timer = c.Netz().AnpingenTimer;
    ASSERT_TRUE(timer.Enabled());
    const auto gefragt = [&] {
        return form.Protokoll.ProtokollSpeicher.find("EvtUPnP einschalten g=1") != std::string::npos;
    };
    Ms += 20000;
    timer.Tick();
    EXPECT_FALSE(gefragt());
    // 20000 + 10020 = 30020 ms, just past the 30 s; the tick at 20000 ms had to stay silent.
    Ms += 10020;
    timer.Tick();
    ASSERT_TRUE(gefragt());
    // The lobby asks even without a network adapter, but nothing is mapped then, so only the
    // router's part depends on one.
    if (c.Netz().GetLANIP() != "127.0.0.1") {
        ASSERT_TRUE(Pumpen([&] {
            return form.Protokoll.ProtokollSpeicher.find("AddUPNPEntry END r=1") != std::string::npos;
        }));
        EXPECT_EQ(router.Aufrufe("AddPortMapping").size(), 1u);
    }
    // Later rounds ask nothing more.
    Ms += 10000;
    timer.Tick();
    platform::ProcessMessages();
    const auto& p = form.Protokoll.ProtokollSpeicher;
    // The shorter text on the right matches any g value, so a later request with another result
    // would also move the last hit away from the first.
    EXPECT_EQ(p.find("EvtUPnP einschalten g=1"), p.rfind("EvtUPnP einschalten g="));
    // Zero is allowed for a machine without an adapter.
    EXPECT_LE(router.Aufrufe("AddPortMapping").size(), 1u);
    // Ends the client while the local router still answers, so a removal at the close can reach
    // it.
    Beenden(c);
}
