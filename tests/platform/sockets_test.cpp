#include "platform/sockets.h"

#include "platform/http.h"
#include "platform/netzmodul.h"
#include "platform/sntp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "tests/platform/testumgebung.h"

namespace {

// Runs the loop until the condition holds; the bound counts turns, and only catches a hang.
bool Warten(const std::function<bool()>& bedingung) {
    for (int i = 0; i < 2'000'000; ++i) {
        if (bedingung()) return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return bedingung();
}

// What a line reported.
struct Protokoll {
    bool verbunden = false, geschlossen = false;
    std::string daten;
    int fehler = -1;
    LineEvents Ereignisse() {
        return {[this] { verbunden = true; }, [this](const std::string& b) { daten += b; },
                [this] { geschlossen = true; }, [this](int c, const std::string&) { fehler = c; }};
    }
};

// A local line of this process: a server named after a window of ours and a client linked to it.
struct LokalesPaar {
    explicit LokalesPaar(int nummer) : hwnd(static_cast<HWND>(getpid()) * 256 + nummer) {}
    bool Verbinden() {
        if (!server.Listen(hwnd)) return false;
        server.onNewClient = [this](std::unique_ptr<LocalSocket> l) {
            angenommen = std::move(l);
            angenommen->SetEvents(s.Ereignisse());
        };
        client.SetEvents(c.Ereignisse());
        client.ConnectToWindow(hwnd);
        return Warten([&] { return c.verbunden && angenommen; });
    }
    HWND hwnd;
    LocalServer server;
    Protokoll s, c;
    std::unique_ptr<LocalSocket> angenommen;
    LocalSocket client;
};

class SocketTest : public EigenerLaufzeitOrdner {
  protected:
    TestAnwendung app;
};

TEST_F(SocketTest, TcpListenerOnAPickedPortCarriesBytesBothWaysAndReportsTheClose) {
    TcpListener lauscher;
    ASSERT_TRUE(lauscher.Listen("127.0.0.1", 0));
    ASSERT_GT(lauscher.Port(), 0);
    // The port is taken now: a second listener on it fails, so the caller tries the next.
    TcpListener zweiter;
    EXPECT_FALSE(zweiter.Listen("127.0.0.1", lauscher.Port()));
    EXPECT_FALSE(zweiter.ErrorText().empty());

    std::unique_ptr<TcpSocket> angenommen;
    Protokoll server, client;
    lauscher.onNewClient = [&](std::unique_ptr<TcpSocket> s) {
        angenommen = std::move(s);
        angenommen->SetEvents(server.Ereignisse());
    };
    TcpSocket sock;
    sock.SetEvents(client.Ereignisse());
    EXPECT_FALSE(sock.Send("zu früh"));
    sock.ConnectToHost("127.0.0.1", lauscher.Port());
    ASSERT_TRUE(Warten([&] { return client.verbunden && angenommen; }));
    EXPECT_EQ(sock.PeerAddress(), "127.0.0.1");
    EXPECT_EQ(sock.PeerPort(), lauscher.Port());

    const std::string gross(200'000, 'x');
    ASSERT_TRUE(sock.Send("224005:Hallo"));
    ASSERT_TRUE(sock.Send(gross));
    ASSERT_TRUE(Warten([&] { return server.daten.size() == 12 + gross.size(); }));
    EXPECT_EQ(server.daten.substr(0, 12), "224005:Hallo");
    ASSERT_TRUE(angenommen->Send(std::string("\0\xff", 2)));
    ASSERT_TRUE(Warten([&] { return client.daten.size() == 2; }));
    EXPECT_EQ(client.daten, std::string("\0\xff", 2));

    angenommen->Close();
    ASSERT_TRUE(Warten([&] { return client.geschlossen; }));
    EXPECT_FALSE(sock.IsConnected());
    EXPECT_FALSE(server.geschlossen);  // the own close is not reported
}

// The other side sends its last message and ends the connection hard (unread bytes of ours are
// still in its socket: the system answers with a reset) while we are still handling the bytes
// before that message, and our answer to them fails on the reset line. The last message is still
// delivered, in order and after the bytes before it, and the close reported after both; the
// failing send returns before any of it (the handler that sent is never entered again).
TEST_F(SocketTest, BytesThatArrivedBeforeAResetAreDeliveredBeforeTheClose) {
    const int lauscher = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(lauscher, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t laenge = sizeof a;
    ASSERT_EQ(bind(lauscher, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(listen(lauscher, 1), 0);
    ASSERT_EQ(getsockname(lauscher, reinterpret_cast<sockaddr*>(&a), &laenge), 0);

    TcpSocket sock;
    Protokoll client;
    sock.SetEvents(client.Ereignisse());
    sock.ConnectToHost("127.0.0.1", ntohs(a.sin_port));
    ASSERT_TRUE(Warten([&] { return client.verbunden; }));
    const int gegenstelle = accept(lauscher, nullptr, nullptr);
    ASSERT_GE(gegenstelle, 0);
    const int eins = 1;  // each message goes out at once, as on our own lines
    setsockopt(gegenstelle, IPPROTO_TCP, TCP_NODELAY, &eins, sizeof eins);
    ASSERT_TRUE(sock.Send("ungelesen"));  // stays unread on the other side

    std::string beimSchluss = "(nie)";
    bool antwortGesendet = false;
    LineEvents e = client.Ereignisse();
    e.data = [&](const std::string& b) {
        client.daten += b;
        if (client.daten != "ping" || antwortGesendet) return;
        // While the ping is handled: the last message, then the hard end.
        ASSERT_EQ(send(gegenstelle, "29:Ende", 7, 0), 7);
        close(gegenstelle);
        antwortGesendet = true;
        for (int i = 0; i < 3; ++i) sock.Send("pong");  // fails on the reset line
        EXPECT_EQ(client.daten, "ping");
        EXPECT_FALSE(client.geschlossen);
    };
    e.closed = [&] {
        client.geschlossen = true;
        beimSchluss = client.daten;
    };
    sock.SetEvents(e);
    ASSERT_EQ(send(gegenstelle, "ping", 4, 0), 4);
    ASSERT_TRUE(Warten([&] { return client.geschlossen; }));
    EXPECT_EQ(client.daten, "ping29:Ende");
    EXPECT_EQ(beimSchluss, "ping29:Ende");
    close(lauscher);
}

TEST_F(SocketTest, TcpConnectToAPortNobodyListensOnReportsAnError) {
    int port;
    {
        TcpListener l;
        ASSERT_TRUE(l.Listen("127.0.0.1", 0));
        port = l.Port();
    }
    TcpSocket sock;
    Protokoll p;
    sock.SetEvents(p.Ereignisse());
    sock.ConnectToHost("127.0.0.1", port);
    ASSERT_TRUE(Warten([&] { return p.fehler >= 0; }));
    EXPECT_FALSE(p.verbunden);
}

TEST_F(SocketTest, DataThatArrivesBeforeTheOwnerListensIsKept) {
    TcpListener lauscher;
    ASSERT_TRUE(lauscher.Listen("127.0.0.1", 0));
    std::unique_ptr<TcpSocket> angenommen;
    lauscher.onNewClient = [&](std::unique_ptr<TcpSocket> s) { angenommen = std::move(s); };
    TcpSocket sock;
    Protokoll client, server;
    sock.SetEvents(client.Ereignisse());
    sock.ConnectToHost("127.0.0.1", lauscher.Port());
    ASSERT_TRUE(Warten([&] { return client.verbunden && angenommen; }));
    sock.Send("früh");
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    angenommen->SetEvents(server.Ereignisse());
    ASSERT_TRUE(Warten([&] { return server.daten == "früh"; }));
}

TEST_F(SocketTest, LocalServerNamedAfterAWindowLinksTwoLinesOfTheSameUser) {
    const HWND hwnd = static_cast<HWND>(getpid()) * 256 + 77;
    LocalServer server;
    ASSERT_TRUE(server.Listen(hwnd));
    EXPECT_EQ(server.Path(), LocalServer::PathFor(hwnd));
    EXPECT_EQ(server.Path().rfind(dir_, 0), 0u);  // in the user's runtime folder

    std::unique_ptr<LocalSocket> angenommen;
    Protokoll s, c;
    server.onNewClient = [&](std::unique_ptr<LocalSocket> l) {
        angenommen = std::move(l);
        angenommen->SetEvents(s.Ereignisse());
    };
    LocalSocket client;
    client.SetEvents(c.Ereignisse());
    client.ConnectToWindow(hwnd);
    ASSERT_TRUE(Warten([&] { return c.verbunden && angenommen; }));
    EXPECT_EQ(angenommen->PeerProcessId(), getpid());
    EXPECT_EQ(client.PeerProcessId(), getpid());
    ASSERT_TRUE(client.Send("250010:KVPONG&123"));
    ASSERT_TRUE(Warten([&] { return s.daten == "250010:KVPONG&123"; }));
    ASSERT_TRUE(angenommen->Send("antwort"));
    ASSERT_TRUE(Warten([&] { return c.daten == "antwort"; }));
    client.Close();
    ASSERT_TRUE(Warten([&] { return s.geschlossen; }));

    server.Close();
    EXPECT_FALSE(std::filesystem::exists(LocalServer::PathFor(hwnd)));
}

TEST_F(SocketTest, LocalSocketToAWindowWithoutServerReportsAnError) {
    LocalSocket client;
    Protokoll c;
    client.SetEvents(c.Ereignisse());
    client.ConnectToWindow(static_cast<HWND>(getpid()) * 256 + 5);
    ASSERT_TRUE(Warten([&] { return c.fehler >= 0; }));
    EXPECT_FALSE(c.verbunden);
    c.fehler = -1;
    client.ConnectToWindow(0);
    ASSERT_TRUE(Warten([&] { return c.fehler >= 0; }));
}

TEST_F(SocketTest, TheLocalSocketsOfAProcessAreFoundByItsId) {
    const HWND a = static_cast<HWND>(getpid()) * 256 + 3, b = static_cast<HWND>(getpid()) * 256 + 9;
    LocalServer sa, sb;
    ASSERT_TRUE(sa.Listen(b));
    ASSERT_TRUE(sb.Listen(a));
    EXPECT_EQ(LocalServer::WindowsOfProcess(getpid()), (std::vector<HWND>{a, b}));
    EXPECT_TRUE(LocalServer::WindowsOfProcess(getpid() + 1).empty());
    sa.Close();
    EXPECT_EQ(LocalServer::WindowsOfProcess(getpid()), (std::vector<HWND>{a}));
}

TEST_F(SocketTest, LocalSocketFileIsTheUsersOnly) {
    const HWND hwnd = static_cast<HWND>(getpid()) * 256 + 78;
    LocalServer server;
    ASSERT_TRUE(server.Listen(hwnd));
    struct stat st {};
    ASSERT_EQ(lstat(server.Path().c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 077, 0u);
    EXPECT_EQ(st.st_uid, getuid());
}

// The other side's last words before it ends the line come before the close; a message far larger
// than the system's buffers goes through whole both ways.
TEST_F(SocketTest, ALocalLineCarriesLargeMessagesAndTheLastWordsBeforeTheClose) {
    LokalesPaar paar(79);
    ASSERT_TRUE(paar.Verbinden());
    Protokoll& s = paar.s;
    Protokoll& c = paar.c;
    LocalSocket& client = paar.client;
    std::unique_ptr<LocalSocket>& angenommen = paar.angenommen;

    std::string gross(3'000'000, '\0');
    for (std::size_t i = 0; i < gross.size(); ++i) gross[i] = static_cast<char>(i * 7 % 251);
    ASSERT_TRUE(client.Send(gross));
    ASSERT_TRUE(angenommen->Send(gross));
    ASSERT_TRUE(Warten([&] { return s.daten.size() >= gross.size() && c.daten.size() >= gross.size(); }));
    EXPECT_TRUE(s.daten == gross);
    EXPECT_TRUE(c.daten == gross);

    c.daten.clear();
    ASSERT_TRUE(angenommen->Send("letzte Worte"));
    angenommen->Close();
    ASSERT_TRUE(Warten([&] { return c.geschlossen; }));
    EXPECT_EQ(c.daten, "letzte Worte");
    EXPECT_FALSE(client.IsConnected());
    EXPECT_FALSE(client.Send("zu spät"));
    EXPECT_EQ(c.fehler, -1);
}

// Our write on a local line the other side has already ended: the write returns first, then what
// arrived before the end is delivered, then the close.
TEST_F(SocketTest, AWriteOnAnEndedLocalLineReportsTheLastWordsAndTheCloseAfterItReturns) {
    LokalesPaar paar(80);
    ASSERT_TRUE(paar.Verbinden());
    Protokoll& c = paar.c;
    LocalSocket& client = paar.client;
    ASSERT_TRUE(paar.angenommen->Send("29:Ende"));
    paar.angenommen.reset();  // gone without a word more

    client.Send("pong");
    client.Send("pong");
    EXPECT_EQ(c.daten, "");
    EXPECT_FALSE(c.geschlossen);
    ASSERT_TRUE(Warten([&] { return c.geschlossen; }));
    EXPECT_EQ(c.daten, "29:Ende");
}

// Without the network module nothing crashes: a connect fails later as an unreachable host does,
// a listener does not listen, a request ends incomplete; each says in German why.
TEST_F(SocketTest, WithoutTheNetworkModuleConnectsListenersAndRequestsFailWithAReason) {
    netzmodul::FehlenVortaeuschen(true);
    struct Zurueck {
        ~Zurueck() { netzmodul::FehlenVortaeuschen(false); }
    } zurueck;

    TcpSocket sock;
    std::string text;
    Protokoll p;
    LineEvents e = p.Ereignisse();
    e.error = [&](int code, const std::string& t) {
        p.fehler = code;
        text = t;
    };
    sock.SetEvents(e);
    sock.ConnectToHost("127.0.0.1", 7000);
    EXPECT_EQ(p.fehler, -1);  // not inside the call
    ASSERT_TRUE(Warten([&] { return p.fehler >= 0; }));
    EXPECT_NE(text.find("Netzmodul"), std::string::npos);
    EXPECT_FALSE(sock.IsConnected());
    EXPECT_FALSE(sock.Send("x"));

    TcpListener lauscher;
    EXPECT_FALSE(lauscher.Listen("127.0.0.1", 0));
    EXPECT_EQ(lauscher.Port(), 0);
    EXPECT_NE(lauscher.ErrorText().find("Netzmodul"), std::string::npos);

    HttpClient client;
    HttpRequest anfrage;
    anfrage.url = "http://127.0.0.1:1/";
    const HttpResponse r = client.run(anfrage);
    EXPECT_FALSE(r.completed);
    EXPECT_NE(r.reason.find("Netzmodul"), std::string::npos);
    EXPECT_FALSE(client.busy());
    EXPECT_FALSE(sntpQuery("127.0.0.1:123", 50).has_value());
    EXPECT_TRUE(localAddresses().empty());
}

// The module is taken only from an absolute folder, as a file of ours no other user may change,
// and only with this build's stamp; each refusal names the place and the reason.
TEST(NetzmodulLaden, OnlyATrustedModuleOfThisBuildIsLoaded) {
    std::string modul;
    for (const std::string& o : netzmodul::Suchordner())
        if (std::filesystem::exists(o + "/" + netzmodul::kDateiName)) modul = o + "/" + netzmodul::kDateiName;
    ASSERT_FALSE(modul.empty());
    char muster[] = "/tmp/duzo-netz-XXXXXX";
    ASSERT_NE(mkdtemp(muster), nullptr);
    const std::filesystem::path ordner = muster;
    const auto fach = [&](const std::string& name) {
        std::filesystem::create_directory(ordner / name);
        return (ordner / name).string();
    };
    const std::string leer = fach("leer"), offen = fach("offen"), kaputt = fach("kaputt"), gut = fach("gut");
    std::filesystem::copy_file(modul, offen + "/" + netzmodul::kDateiName);
    chmod((offen + "/" + netzmodul::kDateiName).c_str(), 0777);
    { std::ofstream(kaputt + "/" + netzmodul::kDateiName) << "kein Modul"; }
    std::filesystem::copy_file(modul, gut + "/" + netzmodul::kDateiName);

    struct Fall {
        std::vector<std::string> ordner;
        bool geladen;
        std::vector<std::string> erwaehnt;
    };
    const Fall faelle[] = {
        {{"relativ"}, false, {}},
        {{leer}, false, {leer, "fehlt"}},
        {{offen}, false, {offen, "für alle beschreibbar"}},
        {{kaputt}, false, {kaputt}},
        {{leer, offen, gut}, true, {}},
    };
    for (const Fall& f : faelle) {
        std::string fehler;
        const netzmodul::Tabelle* t = netzmodul::AusOrdnernLaden(f.ordner, fehler);
        EXPECT_EQ(t != nullptr, f.geladen) << f.ordner.front();
        if (t)
            EXPECT_EQ(t->schnittstelle, netzmodul::kSchnittstelle);
        else
            EXPECT_NE(fehler.find("Netzmodul"), std::string::npos);
        for (const std::string& w : f.erwaehnt) EXPECT_NE(fehler.find(w), std::string::npos) << fehler;
    }
    std::filesystem::remove_all(ordner);
}

}  // namespace
