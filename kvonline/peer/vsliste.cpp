#include "kvonline/peer/vsliste.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "common/ansitext.h"
#include "common/md5.h"
#include "common/pruefcode.h"
#include "kvonline/peer/felder.h"
#include "kvonline/peer/peernetz.h"

namespace kvonline::peer {

namespace {

constexpr int kMinBuild = 2940;
constexpr std::uint64_t kDigestGeduld = 15000, kAnzahlGeduld = 10000, kGetAnzGeduld = 5000,
                        kListenAbstand = 30000, kAbgleichAbstand = 20000;

// The check code of a text as it travels: computed over its Windows-1252 bytes, carried as text.
std::string Code(const std::string& text) {
    return common::AnsiZuUtf8(common::PruefCode(common::Utf8ZuAnsi(text)));
}

// The last 16 bytes of a text (its check code) and what stands before them.
bool CodeAmEnde(const std::string& text, std::string& vorne, std::string& code) {
    const std::string roh = common::Utf8ZuAnsi(text);
    if (roh.size() < 16) return false;
    vorne = common::AnsiZuUtf8(roh.substr(0, roh.size() - 16));
    code = roh.substr(roh.size() - 16);
    return true;
}

void Entfernen(std::vector<std::string>& liste, const std::string& name) {
    liste.erase(std::remove(liste.begin(), liste.end(), name), liste.end());
}

}  // namespace

int DeltaSekunden(common::TDateTime a, common::TDateTime b) {
    const double tage = std::fabs(b - a);
    if (!(tage < 1.0)) return 0;
    // A hair under the next second counts as that second: the day fraction is never exact.
    return static_cast<int>(std::floor(tage * 86400.0 + 1e-6));
}

std::uint64_t TVSListe::Jetzt() const {
    return N.Jetzt();
}

std::string TVSListe::EigenerName() const {
    return N.EigeneGueltig() ? N.Spielerinnen[static_cast<std::size_t>(N.EigeneNummer)].Name : std::string();
}

bool TVSListe::FireModemSuche() {
    return N.D.WerteDatei().ReadBool("Einstellungen", "FireModemSuche", false);
}

int TVSListe::Direkt(const std::string& name) {
    const int s = N.SpielerNummerVon(name);
    return s >= 0 && s != N.EigeneNummer ? s : -1;
}

void TVSListe::Senden(const std::string& an, const std::string& text) {
    N.Routen.SendeDatenPaketAn(EigenerName(), an, text, true, false);
}

void TVSListe::Wort98(const std::string& an, const std::string& text) {
    const int s = Direkt(an);
    if (s >= 0) N.SendeBefehlAn(98, s, text);
}

// ---------------------------------------------------------------- counting and digests

int TVSListe::VSAnzahlSCSpieler() {
    try {
        std::vector<std::string> namen;
        DirektGeseheneNamen(namen);
        return static_cast<int>(std::set<std::string>(namen.begin(), namen.end()).size());
    } catch (...) {
        N.D.ExceptionProtokollieren("VSAnzahlSCSpieler");
        return 0;
    }
}

int TVSListe::VSAnzahlSCVSpieler() {
    try {
        std::vector<std::string> namen;
        DirektGeseheneNamen(namen);
        for (const auto& v : VSpielerinnen)
            if (!v.Name.empty()) namen.push_back(v.Name);
        return static_cast<int>(std::set<std::string>(namen.begin(), namen.end()).size());
    } catch (...) {
        N.D.ExceptionProtokollieren("VSAnzahlSCVSpieler");
        return 0;
    }
}

void TVSListe::DirektGeseheneNamen(std::vector<std::string>& namen) {
    for (int i = 0; i < kSlots; ++i) {
        const auto& sp = N.Spielerinnen[static_cast<std::size_t>(i)];
        if (i != N.EigeneNummer && N.SlotVerbunden(i) && !sp.Name.empty() && sp.Name != "?I" &&
            sp.Sequenz >= 0)
            namen.push_back(sp.Name);
    }
    for (const auto& c : N.CRouten.CSpielerinnen)
        if (!c.Name.empty() && c.Sequenz >= 0) namen.push_back(c.Name);
    if (N.EigeneGueltig()) namen.push_back(EigenerName());
}

std::string TVSListe::SeheSpielerMD5() {
    try {
        std::vector<std::string> ohneC, mitC;
        for (int i = 0; i < kSlots; ++i) {
            const auto& sp = N.Spielerinnen[static_cast<std::size_t>(i)];
            if (i == N.EigeneNummer || !N.SlotVerbunden(i) || sp.Name.empty() || sp.Name == "?I" ||
                sp.Sequenz < 0)
                continue;
            (sp.CMarke ? mitC : ohneC).push_back(sp.Name);
        }
        for (const auto& c : N.CRouten.CSpielerinnen)
            if (!c.Name.empty() && c.Sequenz >= 0) mitC.push_back(c.Name);
        if (N.EigeneGueltig())
            (N.Spielerinnen[static_cast<std::size_t>(N.EigeneNummer)].CMarke ? mitC : ohneC)
                .push_back(EigenerName());
        const std::string r = common::PruefCode(common::Utf8ZuAnsi(ListenText(ohneC))) +
                              common::PruefCode(common::Utf8ZuAnsi(ListenText(mitC)));
        return r.size() == 32 ? r : std::string();
    } catch (...) {
        N.D.ExceptionProtokollieren("SeheSpielerMD5");
        return {};
    }
}

std::string TVSListe::VSInfoSpieler(int slot) {
    try {
        if (!TPeerNetz::IstGueltigeNummer(slot)) return {};
        const auto& sp = N.Spielerinnen[static_cast<std::size_t>(slot)];
        TVSpielerin v;
        v.Name = sp.Name;
        v.Status = sp.Status;
        v.SpielNummer = sp.SpielNummer;
        v.Sichtbar = sp.Sichtbar;
        v.SpielTypName = sp.SpielTypName;
        v.PNum = sp.PNum;
        v.PersCode = sp.PersCode;
        v.VServer = sp.VServer;
        v.VermittlungsFlag = sp.VermittlungsFlag;
        v.ImTray = sp.ImTray;
        v.Sequenz = sp.Sequenz;
        v.Zusatztext = sp.Zusatztext;
        v.Build = sp.Build;
        v.CMarke = sp.CMarke;
        return ItemText(v);
    } catch (...) {
        N.D.ExceptionProtokollieren("VSInfoSpieler n=" + std::to_string(slot));
        return {};
    }
}

std::string TVSListe::ItemText(const TVSpielerin& v) {
    return "N" + v.Name + "&S" + std::to_string(static_cast<int>(v.Status)) + "&I" + v.SpielNummer + "&A" +
           BitFeld(v.Sichtbar) + "&n" + v.SpielTypName + "&P" + std::to_string(v.PNum) + "&i" + v.PersCode +
           "&V" + BitFeld(v.VServer) + "&C" + BitFeld(v.VermittlungsFlag) + "&c" + BitFeld(v.ImTray) + "&Z" +
           std::to_string(v.Sequenz) + "&s" + v.Zusatztext + "&B" + std::to_string(v.Build) + "&U" +
           BitFeld(v.CMarke);
}

// ---------------------------------------------------------------- the client's side

void TVSListe::SendeMirSpielerListe(int minimum) {
    try {
        // A room change in progress is the lobby's (kvonline/lobby, RaumWechsel); none runs here.
        if (!FireModemSuche() || !N.EigeneGueltig()) return;
        int zweite = -1;
        int k = N.Routen.ChatServerNummerExt(zweite, false, kMinBuild);
        if (k < 0) k = zweite;
        if (k < 0 || N.Spielerinnen[static_cast<std::size_t>(k)].Leute < minimum) return;
        VSRouter.clear();
        Senden(N.Spielerinnen[static_cast<std::size_t>(k)].Name,
               "GetSListe&" + common::AnsiZuUtf8(SeheSpielerMD5()));
    } catch (...) {
        N.D.ExceptionProtokollieren("SendeMirSpielerListe");
    }
}

void TVSListe::SListeKommtRein(const std::string& von, const std::string& text) {
    try {
        std::string rest = text;
        const int laenge = ZahlOder(NaechstesFeld(rest), -1);
        if (laenge == 0) {
            MeinServer.clear();
            return;
        }
        if (laenge < 0) return;
        std::vector<std::string> namen;
        {
            const std::string liste = rest.substr(0, static_cast<std::size_t>(laenge));
            std::vector<std::string> direkt;
            DirektGeseheneNamen(direkt);
            for (std::size_t p = 0; p < liste.size();) {
                const std::size_t e = liste.find("\r\n", p);
                const std::string n = liste.substr(p, e == std::string::npos ? std::string::npos : e - p);
                if (!n.empty() && std::find(direkt.begin(), direkt.end(), n) == direkt.end())
                    namen.push_back(n);
                if (e == std::string::npos) break;
                p = e + 2;
            }
        }
        if (!namen.empty() || von == MeinServer) {
            std::string liste;
            for (const auto& n : namen) liste += n + "\r\n";
            Senden(von, "BMyServer&" + LaengenFeld(liste));
            if (!MeinServer.empty() && MeinServer != von) VSStopSenden();
        }
        if (namen.empty()) {
            VSStopSenden();
            MeinServer.clear();
            VInitialisieren(1, -2);
        } else {
            MeinServer = von;
        }
    } catch (...) {
        N.D.ExceptionProtokollieren("SListeKommtRein v=" + von + " a=" + text);
    }
}

void TVSListe::VSStopSenden() {
    if (!EigenerName().empty() && !MeinServer.empty()) Senden(MeinServer, "VSSTOP");
    VInitialisieren(2, -2);
}

void TVSListe::VSEmpfangen(const std::string& von, const std::string& text) {
    try {
        std::string rest = text;
        NaechstesFeld(rest);  // the kind: changes or a resend are taken alike
        std::string items = rest, digest;
        bool mitDigest = false;
        {
            std::string vorne, code;
            if (CodeAmEnde(rest, vorne, code) && vorne.size() >= 2 &&
                vorne.compare(vorne.size() - 2, 2, "&5") == 0) {
                items = vorne.substr(0, vorne.size() - 2);
                digest = code;
                mitDigest = true;
            }
        }
        std::string name;
        if (items.size() > 1 && items[0] == 'N') name = items.substr(1, items.find('&') - 1);
        if ((!name.empty() && !FireModemSuche()) || von != MeinServer) {
            Senden(von, "VSSTOP");
            return;
        }
        if (name.empty()) return;
        if (name == EigenerName()) {
            Senden(von, "NOVS&" + name);
            return;
        }
        if (N.SpielerNummerVon(name) >= 0 || N.CRouten.GetCSpielerinNummer(name) >= 0) {
            Senden(von, "NOVS&" + name);
            int n = 0;
            for (int i = 0; i < kSlots && n < 4; ++i)
                if (VSpielerinnen[static_cast<std::size_t>(i)].Name == name) {
                    VInitialisieren(3, i);
                    ++n;
                }
            VSRouter.erase(name);
            return;
        }
        const int e = GetVSpielerNummer(name, false);
        if (e < 0) return;
        auto& v = VSpielerinnen[static_cast<std::size_t>(e)];
        const bool warFrei = v.Name.empty();
        v.Name = name;
        v.Router = von;
        VSRouter[name] = von;
        // The completion rate shown with a player is the community's (kvonline/community, FertigRate).
        const std::size_t z = items.find("&Z");
        if (z != std::string::npos) {
            const int seq = ZahlOder(items.substr(z + 2, items.find('&', z + 2) - z - 2), -1);
            if (seq != -1 && seq < v.Sequenz) return;
        }
        for (std::string r = items; !r.empty();) {
            const std::string item = NaechstesFeld(r);
            if (item.empty()) continue;
            const std::string w = item.substr(1);
            switch (item[0]) {
                case 'S': {
                    const int st = ZahlOder(w, 0);
                    v.Status = st >= 0 && st <= 7 ? static_cast<TStatus>(st) : TStatus::Warten;
                    break;
                }
                case 'I':
                    v.SpielNummer = w;
                    break;
                case 'A':
                    v.Sichtbar = w == "1";
                    break;
                case 'n':
                    v.SpielTypName = w;
                    break;
                case 'P':
                    v.PNum = ZahlOder(w, -1);
                    break;
                case 'i':
                    v.PersCode = w;
                    break;
                case 'V':
                    v.VServer = w == "1";
                    break;
                case 'C':
                    v.VermittlungsFlag = w == "1";
                    break;
                case 'c':
                    v.ImTray = w == "1";
                    break;
                case 'Z':
                    v.Sequenz = ZahlOder(w, v.Sequenz);
                    break;
                case 's':
                    v.Zusatztext = w;
                    break;
                case 'B':
                    v.Build = ZahlOder(w, -2);
                    break;
                case 'U':
                    v.CMarke = w == "1";
                    break;
                default:
                    break;
            }
        }
        if (mitDigest && common::PruefCode(common::Utf8ZuAnsi(ItemText(v))) != digest) {
            N.D.ProtokollZeile(0,
                               "VS Daten von " + name + " weichen ab, fordere sie bei " + von + " neu an.");
            Senden(von, "VSRES&" + name);
        }
        if (warFrei) v.Anzeigen = v.Sichtbar;
        // The per-player options of spieler.txt, the conflicts and the online list's refresh are the
        // community's (kvonline/community, SpielerIni, KonflikteVon, OnlineListeAufbauen).
    } catch (...) {
        N.D.ExceptionProtokollieren("VSEmpfangen v=" + von);
    }
}

void TVSListe::PruefungZuruecksetzen() {
    VSNamenFehlerSeit = VSDatenFehlerSeit = VSAnzahlFehlerSeit = VSGetAnzGesendet = 0;
    VSAnzahlFehlerText.clear();
}

void TVSListe::ListeAnfordern(int grund, int mine, int total) {
    const std::uint64_t jetzt = Jetzt();
    if (VSListeAngefordert != 0 && jetzt - VSListeAngefordert < kListenAbstand) return;
    VSListeAngefordert = jetzt;
    PruefungZuruecksetzen();
    N.D.ProtokollZeile(0, "VSMD5 neue Liste g=" + std::to_string(grund));
    SendeMirSpielerListe(grund == 2 && total < mine ? mine : 0);
}

void TVSListe::VSMD5Pruefen(const std::string& von, const std::string& text) {
    try {
        if (von != MeinServer || von.empty()) return;
        std::string vorne, namenCode;
        if (!CodeAmEnde(text, vorne, namenCode)) return;
        std::string rest = vorne;
        const std::string kette = NaechstesFeld(rest);
        const int anzahl = ZahlOder(NaechstesFeld(rest), -1);
        int total = ZahlOder(NaechstesFeld(rest), -1);
        std::vector<const TVSpielerin*> eigene;
        for (const auto& v : VSpielerinnen)
            if (!v.Name.empty() && v.Router == von) eigene.push_back(&v);
        std::sort(eigene.begin(), eigene.end(), [](auto* a, auto* b) { return a->Name < b->Name; });
        std::string meineKette, namen;
        for (const auto* v : eigene) {
            const std::string items = ItemText(*v);
            meineKette =
                common::MD5VonText(common::Utf8ZuAnsi(meineKette.empty() ? items : meineKette + items));
            namen += v->Name + "&";
        }
        const std::uint64_t jetzt = Jetzt();
        const int mine = VSAnzahlSCVSpieler();
        const auto lauft = [&](std::uint64_t& seit, std::uint64_t geduld) {
            if (seit == 0) {
                seit = jetzt;
                return false;
            }
            return jetzt - seit > geduld;
        };
        if (common::PruefCode(common::Utf8ZuAnsi(namen)) == namenCode) {
            VSNamenFehlerSeit = 0;
        } else if (lauft(VSNamenFehlerSeit, kDigestGeduld)) {
            ListeAnfordern(1, mine, total);
            return;
        }
        if (total > 0 && mine > 0) {
            if (total != mine && VSServerAnzahl == mine) total = VSServerAnzahl;
            if (mine >= total && static_cast<int>(eigene.size()) == anzahl) {
                VSAnzahlFehlerSeit = VSGetAnzGesendet = 0;
                VSAnzahlFehlerText.clear();
            } else {
                const std::string t = std::to_string(mine) + "/" + std::to_string(total) + "/" +
                                      std::to_string(eigene.size()) + "/" + std::to_string(anzahl);
                if (t != VSAnzahlFehlerText || VSAnzahlFehlerSeit == 0) {
                    VSAnzahlFehlerText = t;
                    VSAnzahlFehlerSeit = jetzt;
                } else if (jetzt - VSAnzahlFehlerSeit > kAnzahlGeduld) {
                    if (total == mine ||
                        (VSGetAnzGesendet != 0 && jetzt - VSGetAnzGesendet > kGetAnzGeduld)) {
                        ListeAnfordern(2, mine, total);
                        return;
                    }
                    if (VSGetAnzGesendet == 0) {
                        Senden(von, "VSGETANZ");
                        VSGetAnzGesendet = jetzt;
                    }
                }
            }
        }
        if (meineKette == kette) {
            VSDatenFehlerSeit = 0;
        } else if (lauft(VSDatenFehlerSeit, kDigestGeduld)) {
            ListeAnfordern(3, mine, total);
        }
    } catch (...) {
        N.D.ExceptionProtokollieren("VSMD5 s=" + von + " h=" + text);
    }
}

void TVSListe::VSMeldetClientWeg(const std::string& name) {
    try {
        for (int i = 0; i < kSlots; ++i)
            if (VSpielerinnen[static_cast<std::size_t>(i)].Name == name) VInitialisieren(4, i);
        VSRouter.erase(name);
    } catch (...) {
        N.D.ExceptionProtokollieren("VSMeldetClientWeg a=" + name);
    }
}

int TVSListe::VSRouterNr(const std::string& name) {
    try {
        const auto r = VSRouter.find(name);
        return r == VSRouter.end() ? -1 : Direkt(r->second);
    } catch (...) {
        N.D.ExceptionProtokollieren("VSRouterNr n=" + name);
        return -1;
    }
}

int TVSListe::GetVSpielerNummer(const std::string& name, bool nurVorhandene) {
    for (int i = 0; i < kSlots; ++i)
        if (!name.empty() && VSpielerinnen[static_cast<std::size_t>(i)].Name == name) return i;
    if (nurVorhandene) return -1;
    for (int i = 0; i < kSlots; ++i)
        if (VSpielerinnen[static_cast<std::size_t>(i)].Name.empty()) return i;
    return -1;
}

void TVSListe::VInitialisieren(int grund, int index) {
    try {
        const auto leer = [] {
            TVSpielerin v;
            v.OptD = true;
            return v;
        };
        if (index == -2)
            for (auto& v : VSpielerinnen) v = leer();
        else if (index >= 0 && index < kSlots)
            VSpielerinnen[static_cast<std::size_t>(index)] = leer();
    } catch (...) {
        N.D.ExceptionProtokollieren("vInitialisieren ri=" + std::to_string(index) +
                                    " g=" + std::to_string(grund));
    }
}

void TVSListe::VSSpielerInit(const std::string& name) {
    try {
        for (int i = 0; i < kSlots; ++i)
            if (!name.empty() && VSpielerinnen[static_cast<std::size_t>(i)].Name == name)
                VInitialisieren(5, i);
    } catch (...) {
        N.D.ExceptionProtokollieren("VSSpielerInitWegenStatusZaehler");
    }
}

void TVSListe::InfoClearVServerInit(int grund) {
    try {
        VSInfoUeber.clear();
        VSGesendet.clear();
        VSRouter.clear();
        VSKunden.clear();
        MeinServer.clear();
        PruefungZuruecksetzen();
        VInitialisieren(grund, -2);
    } catch (...) {
        N.D.ExceptionProtokollieren("InfoClearVServerInit g=" + std::to_string(grund));
    }
}

void TVSListe::VSAnzahlAbgleichen() {
    try {
        if (!N.D.IstOnline() || !FireModemSuche()) return;
        const std::uint64_t jetzt = Jetzt();
        if (jetzt < VSAbgleichZeit) VSAbgleichZeit = 0;
        if (VSAbgleichZeit != 0 && jetzt - VSAbgleichZeit < kAbgleichAbstand) return;
        const auto frage = [&](const std::string& an, const std::string& text) {
            if (text == VSALetzterText) return;
            VSALetzterText = text;
            Wort98(an, text);
        };
        const int server = MeinServer.empty() ? -1 : Direkt(MeinServer);
        if (server >= 0) {
            const int seine = N.Spielerinnen[static_cast<std::size_t>(server)].Leute;
            if (VSAnzahlSCSpieler() == seine) {
                VSStopSenden();
                MeinServer.clear();
                return;
            }
            if (VSAnzahlSCVSpieler() != seine)
                frage(MeinServer,
                      "VSA&3&" + std::to_string(VSAnzahlSCSpieler()) + "&" + std::to_string(seine));
            return;
        }
        VSAbgleichZeit = jetzt;
        MeinServer.clear();
        const int mine = VSAnzahlSCSpieler();
        int zweite = -1;
        const int k = N.Routen.ChatServerNummerExt(zweite, false, kMinBuild);
        if (k < 0) return;
        const int seine = N.Spielerinnen[static_cast<std::size_t>(k)].Leute;
        const std::string an = N.Spielerinnen[static_cast<std::size_t>(k)].Name;
        if (mine < seine)
            frage(an, "VSA&1&" + std::to_string(mine) + "&" + std::to_string(seine));
        else if (mine == seine)
            VInitialisieren(6, -2);
        else
            frage(an, "VSA&2&" + std::to_string(mine) + "&" + std::to_string(seine));
    } catch (...) {
        N.D.ExceptionProtokollieren("VSAnzahlAbgleichen");
    }
}

void TVSListe::VSRCEmpfangen(int slot, const std::string& text) {
    try {
        if (!TPeerNetz::IstGueltigeNummer(slot) || !N.EigeneGueltig()) return;
        std::string rest = text;
        const int art = ZahlOder(NaechstesFeld(rest), 0);
        const int mineDann = ZahlOder(NaechstesFeld(rest), 0);
        const int seineDann = ZahlOder(NaechstesFeld(rest), 0);
        const int seineJetzt = ZahlOder(NaechstesFeld(rest), 0);
        const int mineJetzt = VSAnzahlSCSpieler();
        const auto anzahl = [](int n) { return static_cast<std::uint8_t>(std::clamp(n, 0, 255)); };
        N.Spielerinnen[static_cast<std::size_t>(N.EigeneNummer)].Leute = anzahl(mineJetzt);
        N.Spielerinnen[static_cast<std::size_t>(slot)].Leute = anzahl(seineJetzt);
        if (mineJetzt <= 0 || seineJetzt <= 0) return;
        if (mineJetzt != seineJetzt && (mineJetzt != mineDann || seineJetzt != seineDann)) {
            N.SendeBefehlAn(98, slot,
                            "VSA&" + std::to_string(art) + "&" + std::to_string(mineJetzt) + "&" +
                                std::to_string(seineJetzt));
        } else if (mineJetzt < seineJetzt) {
            if (art != 3 || VSAnzahlSCVSpieler() != seineJetzt) {
                if (art == 3) MeinServer.clear();
                SendeMirSpielerListe(0);
            }
        } else {
            VInitialisieren(7, -2);
            if (!MeinServer.empty()) {
                VSStopSenden();
                MeinServer.clear();
            }
        }
    } catch (...) {
        N.D.ExceptionProtokollieren("VSRCEmpfangen");
    }
}

// ---------------------------------------------------------------- the list server's side

void TVSListe::SListeSenden(const std::string& kunde, const std::string& text) {
    try {
        const std::string roh = common::Utf8ZuAnsi(text);
        if (roh.size() < 32) return;
        const std::string eigen = SeheSpielerMD5();
        if (eigen.size() != 32) return;
        const bool ohneC = roh.substr(0, 16) != eigen.substr(0, 16),
                   mitC = roh.substr(16, 16) != eigen.substr(16, 16);
        std::vector<std::string> namen;
        const auto nimm = [&](const std::string& n) {
            if (n != kunde && std::find(namen.begin(), namen.end(), n) == namen.end()) namen.push_back(n);
        };
        for (int i = 0; i < kSlots; ++i) {
            const auto& sp = N.Spielerinnen[static_cast<std::size_t>(i)];
            if (i == N.EigeneNummer || !N.SlotVerbunden(i) || sp.Name.empty() || sp.Name[0] == '?' ||
                sp.Sequenz < 0)
                continue;
            if ((!sp.CMarke && ohneC) || (sp.CMarke && mitC)) nimm(sp.Name);
        }
        if (mitC)
            for (const auto& c : N.CRouten.CSpielerinnen)
                if (!c.Name.empty() && c.Sequenz >= 0) nimm(c.Name);
        for (auto i = VSGesendet.begin(); i != VSGesendet.end();)
            i = i->first.find("&" + kunde) != std::string::npos ? VSGesendet.erase(i) : std::next(i);
        std::string liste;
        for (const auto& n : namen) liste += n + "\r\n";
        Senden(kunde, "SetSListe&" + LaengenFeld(liste));
    } catch (...) {
        N.D.ExceptionProtokollieren("SetSListe");
    }
}

void TVSListe::WirSindServerFuer(const std::string& kunde, const std::string& text) {
    try {
        std::string rest = text;
        const std::string liste = LaengenFeldLesen(rest);
        std::vector<std::string> namen;
        for (std::size_t p = 0; p < liste.size();) {
            const std::size_t e = liste.find("\r\n", p);
            const std::string n = liste.substr(p, e == std::string::npos ? std::string::npos : e - p);
            if (!n.empty()) namen.push_back(n);
            if (e == std::string::npos) break;
            p = e + 2;
        }
        if (std::find(VSKunden.begin(), VSKunden.end(), kunde) == VSKunden.end()) VSKunden.push_back(kunde);
        for (auto i = VSInfoUeber.begin(); i != VSInfoUeber.end();) {
            auto& kunden = i->second;
            if (std::find(namen.begin(), namen.end(), i->first) == namen.end()) {
                Entfernen(kunden, kunde);
            } else {
                if (std::find(kunden.begin(), kunden.end(), kunde) == kunden.end()) kunden.push_back(kunde);
                Entfernen(namen, i->first);
            }
            i = kunden.empty() ? VSInfoUeber.erase(i) : std::next(i);
        }
        for (const auto& n : namen) VSInfoUeber[n] = {kunde};
        for (auto i = VSGesendet.begin(); i != VSGesendet.end();)
            i = i->first.find("&" + kunde) != std::string::npos ? VSGesendet.erase(i) : std::next(i);
        Wort98(kunde, "VSINITALL");
        SendeAlleAenderungen();
    } catch (...) {
        N.D.ExceptionProtokollieren("WirSindServerFuer v=" + kunde + " a=" + text);
    }
}

void TVSListe::VSNeuerSpieler(int slot) {
    try {
        if (VSKunden.empty() || !TPeerNetz::IstGueltigeNummer(slot) || !N.SlotVerbunden(slot)) return;
        const std::string name = N.Spielerinnen[static_cast<std::size_t>(slot)].Name;
        if (name.empty() || name[0] == '?') return;
        std::vector<std::string> kunden;
        for (const auto& k : VSKunden)
            if (k != name) kunden.push_back(k);
        VSInfoUeber.erase(name);
        if (!kunden.empty()) VSInfoUeber[name] = kunden;
        SendeAlleAenderungen();
    } catch (...) {
        N.D.ExceptionProtokollieren("VSNeuerSpieler w=" + std::to_string(slot));
    }
}

void TVSListe::SendeAlleAenderungen() {
    try {
        if (!N.D.IstOnline() || !N.EigeneGueltig() || N.D.SchliessenSchritt() != 0 || VSInfoUeber.empty())
            return;
        struct TStand {
            std::string Kette, Namen;
            int Anzahl = 0;
        };
        std::map<std::string, TStand> kunden;
        std::vector<std::string> reihe;  // the clients in the order first seen
        bool aufraeumen = false;
        for (auto i = VSInfoUeber.begin(); i != VSInfoUeber.end();) {
            const std::string& peer = i->first;
            const int slot = Direkt(peer);
            if (slot < 0) {
                i = VSInfoUeber.erase(i);
                aufraeumen = true;
                continue;
            }
            const std::string items = VSInfoSpieler(slot);
            const bool ohneRecord = N.Spielerinnen[static_cast<std::size_t>(slot)].Sequenz < 0;
            auto& liste = i->second;
            for (auto k = liste.begin(); k != liste.end();) {
                const std::string t = *k;
                const std::string schluessel = peer + "&" + t;
                if (!kunden.count(t)) reihe.push_back(t);
                auto& stand = kunden[t];
                if (Direkt(t) < 0) {
                    VSGesendet.erase(schluessel);
                    k = liste.erase(k);
                    continue;
                }
                if (ohneRecord) VSGesendet.erase(schluessel);
                std::string senden;
                const auto alt = VSGesendet.find(schluessel);
                if (alt == VSGesendet.end()) {
                    senden = items;
                } else if (alt->second != items) {
                    std::string a = alt->second, n = items;
                    while (!n.empty()) {
                        const std::string ni = NaechstesFeld(n), ai = NaechstesFeld(a);
                        if (ni != ai) senden += ni + "&";
                    }
                }
                stand.Kette =
                    common::MD5VonText(common::Utf8ZuAnsi(stand.Kette.empty() ? items : stand.Kette + items));
                ++stand.Anzahl;
                stand.Namen += peer + "&";
                if (!senden.empty()) {
                    if (senden.find("N" + peer) == std::string::npos) senden = "N" + peer + "&" + senden;
                    senden += "&5" + Code(items);
                    SendeVS(1, peer, t, items, senden);
                }
                ++k;
            }
            i = liste.empty() ? VSInfoUeber.erase(i) : std::next(i);
        }
        if (!kunden.empty())
            for (int s = 0; s < kSlots; ++s) {
                auto& sp = N.Spielerinnen[static_cast<std::size_t>(s)];
                if (s == N.EigeneNummer || !N.SlotVerbunden(s) || sp.Name.empty() || sp.Name[0] == '?' ||
                    sp.VSGemeldet != 0 || VSInfoUeber.count(sp.Name))
                    continue;
                std::vector<std::string> neu;
                for (const auto& t : reihe)
                    if (t != sp.Name) neu.push_back(t);
                if (!neu.empty()) VSInfoUeber[sp.Name] = neu;
                sp.VSGemeldet = 1;
            }
        if (aufraeumen)
            for (auto i = VSGesendet.begin(); i != VSGesendet.end();) {
                const std::size_t und = i->first.find('&');
                const bool weg = Direkt(i->first.substr(0, und)) < 0 || Direkt(i->first.substr(und + 1)) < 0;
                i = weg ? VSGesendet.erase(i) : std::next(i);
            }
        const int total = VSAnzahlSCSpieler();
        for (const auto& t : reihe) {
            const auto& stand = kunden[t];
            Senden(t, "VSMD5&" + stand.Kette + "&" + std::to_string(stand.Anzahl) + "&" +
                          std::to_string(total) + "&" + Code(stand.Namen));
        }
        VSGesendetZeit = N.D.ServerZeitGMT();
    } catch (...) {
        N.D.ExceptionProtokollieren("SendeAlleAenderungen");
    }
}

void TVSListe::SendeVS(int art, const std::string& peer, const std::string& kunde, const std::string& items,
                       const std::string& text) {
    try {
        const int s = Direkt(kunde);
        if (s < 0) return;
        VSGesendet[peer + "&" + kunde] = items;
        N.SendeBefehlAn(98, s, "VS&" + std::to_string(art) + "&" + text);
    } catch (...) {
        N.D.ExceptionProtokollieren("SendeVS g=" + std::to_string(art) + " v=" + peer + " a=" + kunde);
    }
}

void TVSListe::VSResEmpfangen(const std::string& kunde, const std::string& name) {
    try {
        const int slot = Direkt(name);
        if (slot < 0) {
            VSSpielerinClose(name);
        } else if (Direkt(kunde) >= 0) {
            const std::string items = VSInfoSpieler(slot);
            SendeVS(2, name, kunde, items, items + "&5" + Code(items));
        }
    } catch (...) {
        N.D.ExceptionProtokollieren("VSWirSollenDatenVonErneutSenden v=" + kunde + " h=" + name);
    }
}

void TVSListe::VSSpielerinClose(const std::string& name) {
    try {
        const auto i = VSInfoUeber.find(name);
        if (i != VSInfoUeber.end()) {
            for (const auto& t : i->second) Senden(t, "VSCLO&" + name);
            VSInfoUeber.erase(i);
            for (auto g = VSGesendet.begin(); g != VSGesendet.end();)
                g = g->first.rfind(name + "&", 0) == 0 ? VSGesendet.erase(g) : std::next(g);
        }
        if (!name.empty() && name == MeinServer) SendeMirSpielerListe(0);
    } catch (...) {
        N.D.ExceptionProtokollieren("VSSpielerinClose n=" + name);
    }
}

void TVSListe::VSWirSehenDiesenSpieler(const std::string& kunde, const std::string& name) {
    try {
        const auto i = VSInfoUeber.find(name);
        if (i == VSInfoUeber.end()) return;
        Entfernen(i->second, kunde);
        if (i->second.empty()) VSInfoUeber.erase(i);
    } catch (...) {
        N.D.ExceptionProtokollieren("VSWirSehenDiesenSpieler v=" + kunde + " h=" + name);
    }
}

void TVSListe::KundeEntfernen(const std::string& kunde) {
    Entfernen(VSKunden, kunde);
    for (auto i = VSInfoUeber.begin(); i != VSInfoUeber.end();) {
        Entfernen(i->second, kunde);
        i = i->second.empty() ? VSInfoUeber.erase(i) : std::next(i);
    }
    for (auto i = VSGesendet.begin(); i != VSGesendet.end();)
        i = i->first.find("&" + kunde) != std::string::npos ? VSGesendet.erase(i) : std::next(i);
}

void TVSListe::VSStop(const std::string& kunde) {
    try {
        KundeEntfernen(kunde);
    } catch (...) {
        N.D.ExceptionProtokollieren("VSStop v=" + kunde);
    }
}

void TVSListe::LoescheInfoUeber(const std::string& peer) {
    try {
        if (peer.empty())
            VSInfoUeber.clear();
        else
            VSInfoUeber.erase(peer);
    } catch (...) {
        N.D.ExceptionProtokollieren("LoescheInfoUeber i=" + peer);
    }
}

std::string TVSListe::VSKundenText() const {
    std::string t;
    for (const auto& k : VSKunden) t += k + "\r\n";
    return t;
}

// ---------------------------------------------------------------- the words

bool TVSListe::RoutedWort(const std::string& von, const std::string& wort, const std::string& rest) {
    if (wort == "GetSListe") {
        SListeSenden(von, rest);
    } else if (wort == "SetSListe") {
        SListeKommtRein(von, rest);
    } else if (wort == "BMyServer") {
        WirSindServerFuer(von, rest);
    } else if (wort == "VSRES") {
        VSResEmpfangen(von, rest);
    } else if (wort == "VSMD5") {
        VSMD5Pruefen(von, rest);
    } else if (wort == "VSGETANZ") {
        Senden(von, "VSICHSEHE&" + std::to_string(VSAnzahlSCSpieler()));
    } else if (wort == "VSICHSEHE") {
        VSServerAnzahl = ZahlOder(rest, -1);
    } else if (wort == "VSCLO") {
        // Only the list server that reported a player may say it left.
        const auto r = VSRouter.find(rest);
        if (r != VSRouter.end() && r->second == von) VSMeldetClientWeg(rest);
    } else if (wort == "NOVS") {
        VSWirSehenDiesenSpieler(von, rest);
    } else if (wort == "VSSTOP") {
        VSStop(von);
    } else {
        return false;
    }
    return true;
}

bool TVSListe::TextWort(int s, const std::string& wort, const std::string& rest) {
    const std::string von = N.Name(s);
    if (wort == "VS") {
        VSEmpfangen(von, rest);
    } else if (wort == "VSINITALL") {
        if (von == MeinServer) VInitialisieren(8, -2);
    } else if (wort == "VSINIT") {
        if (von == MeinServer) VSSpielerInit(rest);
    } else if (wort == "VSA") {
        N.SendeBefehlAn(98, s, "VSRC&" + rest + "&" + std::to_string(VSAnzahlSCSpieler()));
    } else if (wort == "VSRC") {
        VSRCEmpfangen(s, rest);
    } else {
        return false;
    }
    return true;
}

}  // namespace kvonline::peer
