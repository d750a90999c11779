// The receive path of the table link: input buffer per line, packets cut and checked, numbered
// packets delivered strictly in order, early ones kept, acknowledgements, resend requests and the
// resend batches; and the dispatch of a message (its checks, the organiser's forwarding and the
// link's own codes).

#include <algorithm>
#include <charconv>

#include "common/ansitext.h"
#include "duzo/network/tcp.h"

namespace duzo::network {

void TTcp::UeberlaufMelden(int leitung, int art) {
    EmpfangsPufferLeeren(leitung);
    Info("Datenstrom Error=" + std::to_string(art), 261);
    DatenStromFehlerMerken(leitung, art, Leitungen[leitung].ZuletztAngenommen);
}

// After damage the buffer goes on from the first place where a packet header can begin: clearing
// it whole would leave the rest of a packet still on its way at the front, and every later
// piece would be refused in turn.
void TTcp::Resynchronisieren(int leitung) {
    std::string& b = Leitungen[leitung].EmpfangsPuffer;
    std::size_t i = 0;
    for (; i < b.size(); ++i) {
        if (b[i] != 2) continue;
        if (b.size() - i < 5) break;
        const std::uint16_t N = Wort16(b, i + 1);
        if (N == (Wort16(b, i + 3) ^ LaengenSchluessel) && N >= PaketKopf + MeldungsRahmen) break;
    }
    if (i >= b.size()) {
        EmpfangsPufferLeeren(leitung);
    } else {
        b.erase(0, i);
        if (b.size() >= 5) U.BefehlPosten(BefehlWeiterParsen, leitung);
    }
}

void TTcp::PaketEmpfangen(int leitung, std::string_view bytes, int quelle) {
    if (!GueltigeLeitung(leitung)) return;
    TLeitung& l = Leitungen[leitung];
    // A resend batch is parsed inside the dispatch of its packet: keep the outer call's record.
    const bool fehlerVorher = FFehlerDiesmal;
    const int artVorher = FFehlerArtDiesmal;
    const std::uint32_t wertVorher = FFehlerWertDiesmal;
    FFehlerDiesmal = false;
    FFehlerArtDiesmal = -1;
    // The steps of this parse; a resend batch parsed inside it keeps a trace of its own.
    std::string t;
    bool steuerBehandelt = false;
    auto ende = [&] {
        if (FFehlerDiesmal && (FFehlerArtDiesmal == 3 || FFehlerArtDiesmal == 4 || FFehlerArtDiesmal == 6) &&
            !steuerBehandelt) {
            Resynchronisieren(leitung);
            t += " RESET " + std::to_string(FFehlerArtDiesmal);
            Info("DatenstromfehlerB " + Name(leitung) + " T=" + std::to_string(FFehlerArtDiesmal) +
                 " P=" + std::to_string(FFehlerWertDiesmal));
            U.ServerBitteResette(1);
        }
        l.LetzterParseTrace = t;
        FFehlerDiesmal = fehlerVorher;
        FFehlerArtDiesmal = artVorher;
        FFehlerWertDiesmal = wertVorher;
    };
    if (AkzeptiereNurReset) {
        t += " AkzeptiereNurReset";
        ende();
        return;
    }
    // The buffer never grows past its bound: a peer that floods a line loses its stream.
    if (l.EmpfangsPuffer.size() + bytes.size() > EmpfangsPufferGrenze) {
        UeberlaufMelden(leitung, 4);
        ende();
        return;
    }
    (void)quelle;
    l.EmpfangsPuffer.append(bytes);
    if (!bytes.empty()) l.LetzteDatenZeit = U.TickZahl();
    std::string& b = l.EmpfangsPuffer;
    if (b.size() < 5) {
        ende();
        return;
    }
    const char art = b[0];
    if (art != 1 && art != 2) {
        t += " ERR4";
        DatenStromFehlerMerken(leitung, 4, l.ZuletztAngenommen);
        ende();
        return;
    }
    t += art == 2 ? " Digi2" : " Digi1";
    t += " HLEN=" + std::to_string(b.size());
    if (b.size() < 6) {
        ende();
        return;
    }
    const std::uint16_t N = Wort16(b, 1);
    const std::uint16_t X = static_cast<std::uint16_t>(Wort16(b, 3) ^ LaengenSchluessel);
    if (N != X || N < PaketKopf) {
        t += " ERR6 LEN=" + std::to_string(N) + " LEN2=" + std::to_string(X);
        DatenStromFehlerMerken(leitung, 6, l.ZuletztAngenommen);
        ende();
        return;
    }
    t += " LENMELD=" + std::to_string(N);
    std::string paket;
    if (art == 2) {
        if (b.size() < N + PaketTrailer) {
            ende();
            return;
        }
        paket = b.substr(0, N + PaketTrailer);
        b.erase(0, N + PaketTrailer);
        // The message's own check leaves out the packet number: a packet whose trailer fails is
        // dropped whole. Delivered, a damaged number would take the place of a packet still to
        // come, and that one would be thrown away as old. The sender's resend brings it again.
        if (PaketPruefsumme(std::string_view(paket).substr(0, N)) != std::string_view(paket).substr(N)) {
            t += " MD5 ERROR";
            DatenStromFehlerMerken(leitung, 3, l.ZuletztAngenommen);
            ende();
            return;
        }
    } else {
        if (b.size() < N) {
            ende();
            return;
        }
        paket = b.substr(0, N);
        b.erase(0, N);
    }
    const std::uint32_t n = Wort32(paket, 5);
    t += " PAK=" + std::to_string(n);
    const TMeldungGelesen gelesen =
        MeldungDecodieren(std::string_view(paket).substr(PaketKopf, N - PaketKopf));
    if (!gelesen.Ok) {
        if (gelesen.PruefFehler) {
            t += " ERR3";
            DatenStromFehlerMerken(leitung, 3, l.ZuletztAngenommen);
        }
        ende();
        return;
    }
    t += " MELD OK";
    std::uint32_t z2 = l.ZuletztAngenommen;
    if (n == 0) {
        t += " STEUER";
        steuerBehandelt = true;
        MeldungVerarbeiten(gelesen.Meldung, leitung, true);
    } else {
        t += " AKZ=" + std::to_string(BefehleAnnehmen);
        if (BefehleAnnehmen) {
            const std::uint32_t z = l.ZuletztAngenommen;
            t += " BIS=" + std::to_string(z);
            if (n == z + 1) {
                t += " PARSE";
                l.ZuletztAngenommen = n;
                l.LetzteEmpfangsZeit = U.TickZahl();
                MeldungVerarbeiten(gelesen.Meldung, leitung, false);
                QuittungAnfordern(leitung, n, true);
            } else if ((art == 2 && n > z + 1 && n < z + 21) || (art == 1 && n == z + 2)) {
                t += " PAKBUF";
                PaketAblegen(leitung, std::move(paket), n);
                if (l.LueckeNummer != z + 1) {
                    l.LueckeNummer = z + 1;
                    l.LueckeZeit = U.TickZahl();
                }
                DatenStromFehlerMerken(leitung, 2, z);
            } else if (n < z) {
                t += " IGN=0";
                QuittungAnfordern(leitung, z, true);
            } else if (n > z) {
                t += " BUF_DEL";
                EmpfangsPufferLeeren(leitung);
            }
        }
        z2 = l.ZuletztAngenommen;
        if (n < z2 + 100) {
            std::string frueh = PaketAusAblage(z2 + 1, leitung);
            if (!frueh.empty() && l.EmpfangsPuffer.compare(0, frueh.size(), frueh) != 0) {
                t += " PAKDA MELD_INS";
                l.EmpfangsPuffer.insert(0, frueh);
            }
        }
    }
    if (n != 0 && n > z2 + 100) {
        t += " ERR4";
        DatenStromFehlerMerken(leitung, 4, z2);
    } else if (l.EmpfangsPuffer.size() >= 5) {
        t += " doitagain";
        U.BefehlPosten(BefehlWeiterParsen, leitung);
    }
    ende();
}

void TTcp::VsDatenEmpfangen(std::string_view text) {
    if (!FBereit) return;
    const std::size_t a = text.find('&');
    if (a == std::string_view::npos) return;
    const std::size_t b = text.find('&', a + 1);
    if (b == std::string_view::npos) return;
    const long long sitz = ZahlOder(text.substr(0, a), -1);
    // The seat is the relay's word, not the packet's: it is never this program's own, a client
    // hears only from the organiser, and the organiser only from a seat the table seated.
    const bool organisator = EigenerSitz == ServerSitz;
    if (sitz < 1 || sitz > 4 || sitz == EigenerSitz || (!organisator && sitz != ServerSitz) ||
        (organisator && SitzNamen[static_cast<std::size_t>(sitz)].empty())) {
        ++AbgewieseneMeldungen;
        Info("Relaispaket abgewiesen: Sitz " + std::string(text.substr(0, a)));
        return;
    }
    const std::string_view bytes = text.substr(b + 1);
    Leitungen[sitz].BytesEmpfangenOnline += bytes.size();
    PaketEmpfangen(static_cast<int>(sitz), bytes, 6);
}

void TTcp::PaketAblegen(int leitung, std::string paket, std::uint32_t nummer) {
    if (!GueltigeLeitung(leitung)) return;
    TLeitung& l = Leitungen[leitung];
    for (auto& f : l.PaketAblage)
        if (f.first != 0 && f.first <= l.ZuletztAngenommen) f = {0, std::string()};
    if (nummer <= l.ZuletztAngenommen) return;
    for (auto& f : l.PaketAblage)
        if (f.first == nummer) {
            f.second = std::move(paket);
            return;
        }
    for (auto& f : l.PaketAblage)
        if (f.first == 0) {
            f = {nummer, std::move(paket)};
            return;
        }
}

std::string TTcp::PaketAusAblage(std::uint32_t nummer, int leitung) {
    if (!GueltigeLeitung(leitung) || nummer == 0) return {};
    for (auto& f : Leitungen[leitung].PaketAblage)
        if (f.first == nummer) {
            std::string p = std::move(f.second);
            f = {0, std::string()};
            return p;
        }
    return {};
}

void TTcp::QuittungAnfordern(int leitung, std::uint32_t nummer, bool erzwungen) {
    U.BefehlPosten(BefehlQuittung,
                   8 * static_cast<std::int64_t>(nummer) + 2 * (leitung - 1) + (erzwungen ? 1 : 0));
}

void TTcp::SendeQuittung(int leitung, std::uint32_t nummer, bool) {
    if (!GueltigeLeitung(leitung) || nummer == Leitungen[leitung].PeerBestaetigt) return;
    Senden(leitung, MeldungQuittung, ZahlZuVierBytes(nummer), true);
    if (U.IstOnlineVerbunden())
        U.SendeMeldungViaOnline(SitzNamen[leitung],
                                "PB&" + std::to_string(nummer) + "&" + std::to_string(EigenerSitz));
}

void TTcp::QuittungVerarbeiten(int leitung, std::uint32_t nummer) {
    if (!GueltigeLeitung(leitung)) return;
    TLeitung& l = Leitungen[leitung];
    if (nummer > l.SendeZaehler) return;
    while (!l.SendePuffer.empty() && l.SendePuffer.front().Nummer <= nummer) {
        const bool letztes = l.SendePuffer.front().Nummer == nummer;
        l.SendePuffer.pop_front();
        if (letztes) break;
    }
    const bool gleich = nummer == l.QuittiertBis;
    l.QuittiertBis = nummer;
    if (gleich) {
        Senden(leitung, MeldungWort, "POK" + std::to_string(nummer), true);
    } else {
        l.LetzteQuittungsZeit = U.TickZahl();
    }
}

void TTcp::NachforderungAnfordern(int leitung, std::uint32_t nummer) {
    U.BefehlPosten(BefehlNachforderung, (leitung - 1) + 4 * static_cast<std::int64_t>(nummer));
}

void TTcp::SendeNachforderung(std::int64_t gepackt) {
    if (gepackt < 0) return;
    const int leitung = static_cast<int>(gepackt % 4) + 1;
    const auto nummer = static_cast<std::uint32_t>(gepackt / 4);
    TLeitung& l = Leitungen[leitung];
    const std::uint32_t jetzt = U.TickZahl();
    if (l.NachforderungGesendet && nummer <= l.NachforderungNummer && jetzt - l.NachforderungZeit <= 1000)
        return;
    Senden(leitung, MeldungNachsenden, ZahlZuVierBytes(nummer), true);
    l.NachforderungNummer = nummer;
    l.NachforderungZeit = jetzt;
    l.NachforderungGesendet = true;
}

void TTcp::PaketeNachsenden(int leitung, std::string_view nummerText, std::uint32_t start, int anzahl) {
    if (!GueltigeLeitung(leitung)) return;
    TLeitung& l = Leitungen[leitung];
    const std::uint32_t s = (nummerText.empty() ? start : VierBytesZuZahl(nummerText)) + 1;
    const std::uint32_t jetzt = U.TickZahl();
    if (anzahl == 10) {
        if (l.NachsendeZeit != 0 && l.NachsendeStart >= s && jetzt - l.NachsendeZeit <= 3000) return;
        l.NachsendeZeit = jetzt;
    }
    if (s > l.QuittiertBis + 20 || !(SocketVerbunden(leitung) || VServerModusAktiv) || l.SendeZaehler < s)
        return;
    std::string stapel;
    std::uint32_t letzte = 0;
    int genommen = 0;
    bool weitere = false;
    for (const auto& p : l.SendePuffer) {
        if (p.Nummer < s) continue;
        if (genommen == anzahl) {
            weitere = true;
            break;
        }
        stapel += p.Bytes;
        letzte = p.Nummer;
        ++genommen;
    }
    if (genommen == 0) return;
    l.NachsendeStart = s;
    NachsendeSpur = ("AN" + std::to_string(leitung) + "V" + std::to_string(s) + "B" + std::to_string(letzte) +
                     "G2L" + std::to_string(stapel.size()) + "*" + NachsendeSpur)
                        .substr(0, 60);
    Senden(leitung, MeldungWort, "PCK" + stapel, true);
    if (weitere)
        Senden(leitung, MeldungWort, "MOR" + std::to_string(EigenerSitz) + "&" + std::to_string(letzte),
               true);
}

void TTcp::TimerResend(int leitung) {
    if (!GueltigeLeitung(leitung)) return;
    TLeitung& l = Leitungen[leitung];
    if (l.SendePuffer.empty()) return;
    const std::uint32_t f = l.SendePuffer.front().Nummer;
    const int anzahl = f == l.LetzterPufferKopf ? 1 : 5;
    l.LetzterPufferKopf = f;
    PaketeNachsenden(leitung, {}, f - 1, anzahl);
}

// ---------------------------------------------------------------- dispatch

namespace {

// The words and codes that belong to one line (its acknowledgements, resend requests, resend
// batches, pings): they concern the two ends of that line only and are never passed on.
bool LeitungsWort(const NEWmeldtype& m) {
    if (m.M == MeldungQuittung || m.M == MeldungNachsenden || m.M == MeldungPing || m.M == MeldungPingAntwort)
        return true;
    if (m.M != MeldungWort) return false;
    const std::string_view wort = std::string_view(m.ARG).substr(0, 3);
    return wort == "POK" || wort == "MOR" || wort == "PCK" || wort == "PNG";
}

// A resend batch is whole numbered packets one after another, each as it was sent; a packet
// numbered 0 (a batch of its own among them) or a piece of one makes the batch no batch.
bool StapelGueltig(std::string_view b) {
    while (!b.empty()) {
        if (b.size() < PaketKopf || (b[0] != 1 && b[0] != 2)) return false;
        const std::uint16_t N = Wort16(b, 1);
        if (N != static_cast<std::uint16_t>(Wort16(b, 3) ^ LaengenSchluessel) ||
            N < PaketKopf + MeldungsRahmen)
            return false;
        const std::size_t laenge = N + (b[0] == 2 ? PaketTrailer : 0);
        if (b.size() < laenge || Wort32(b, 5) == 0) return false;
        b.remove_prefix(laenge);
    }
    return true;
}

}  // namespace

bool TTcp::MeldungZulassen(const NEWmeldtype& m, int leitung, bool steuer) {
    std::string grund;
    if (m.V < 1 || m.V > 4 || m.A > 4) {
        grund = "Sitz";
    } else if (EigenerSitz == ServerSitz && GueltigeLeitung(leitung) && m.V != leitung) {
        // A seat acts only for itself: its seat field must name the line it came on. A client whose
        // line moved says so with its own seat in message 24.
        const bool umzug =
            m.M == MeldungMeinSitz && ZahlOder(m.ARG, -1) == m.V && LeitungsZustand(m.V) != wsConnected;
        if (!umzug) grund = "Leitung";
    } else if (EigenerSitz != ServerSitz && GueltigeLeitung(leitung) && leitung != ServerSitz) {
        grund = "Leitung";
    }
    if (grund.empty() && NurVomOrganisator(m.M) && m.V != ServerSitz) grund = "Organisator";
    // The organiser hands nothing of another line on: such a message is for itself or for nobody.
    if (grund.empty() && EigenerSitz == ServerSitz && LeitungsWort(m) && m.A != ServerSitz)
        grund = "Leitungswort";
    // A resend batch is sent as a control message and holds only the packets it resends.
    if (grund.empty() && m.M == MeldungWort && m.ARG.compare(0, 3, "PCK") == 0 &&
        (!steuer || !StapelGueltig(std::string_view(m.ARG).substr(3))))
        grund = "Stapel";
    // A name the organiser hands on names the seat it belongs to as its sender: it is taken only
    // from the organiser's line, and the organiser takes it from nobody.
    if (grund.empty() && m.M == 54 && (EigenerSitz == ServerSitz || leitung != ServerSitz))
        grund = "Organisator";
    // A seat names only itself as its own.
    if (grund.empty() && m.M == MeldungMeinSitz && ZahlOder(m.ARG, -1) != m.V) grund = "Sitzfeld";
    // A name is a field of other messages ("&") and a line of the logs: one that would split them
    // is refused (messages 2, 9, 48 and 54 carry names).
    if (grund.empty() && (m.M == MeldungName || m.M == MeldungOnlineName || m.M == 48 || m.M == 54) &&
        m.ARG.find_first_of("&\r\n") != std::string::npos)
        grund = "Name";
    if (grund.empty()) return true;
    ++AbgewieseneMeldungen;
    Info("Meldung abgewiesen (" + grund + ") M=" + std::to_string(m.M) + " V=" + std::to_string(m.V) +
         " A=" + std::to_string(m.A) + " Leitung=" + std::to_string(leitung));
    return false;
}

void TTcp::MeldungVerarbeiten(NEWmeldtype meldung, int leitung, bool steuer) {
    if (!NetzSpielAktiv) return;
    if (!MeldungZulassen(meldung, leitung, steuer)) return;
    AnkunftsZeit[meldung.V] = U.TickZahl();
    if (EigenerSitz == ServerSitz && meldung.A != EigenerSitz) {
        if (meldung.A != 0) {
            MeldungAnSitz(meldung.A, meldung, false, steuer);
            return;
        }
        for (int n = 2; n <= 4; ++n) {
            if (n == meldung.V) continue;
            NEWmeldtype weiter = meldung;
            weiter.A = static_cast<std::uint8_t>(n);
            MeldungAnSitz(n, weiter, false, steuer);
        }
        meldung.A = ServerSitz;
    }
    try {
        LinkMeldung(meldung, leitung, steuer);
    } catch (const std::exception&) {
        // A message whose handling fails is dropped.
    }
}

void TTcp::Verbunden(const std::string& text) {
    if (text.size() < 5 || text[0] != 'Y') return;
    for (int i = 1; i <= 4; ++i) SitzVerbunden[i] = text[i] == '1';
    U.VerbindungsStatusZeigen();
}

void TTcp::LinkMeldung(const NEWmeldtype& m, int leitung, bool steuer) {
    switch (m.M) {
        case MeldungAdresse:
            if (EigenerSitz == ServerSitz) {
                if (LeitungsZustand(m.V) == wsConnected && Leitungen[m.V].Socket)
                    SitzAdressen[m.V] = Leitungen[m.V].Socket->GegenAdresse();
                if (SitzAdressen[m.V].empty()) SitzAdressen[m.V] = m.ARG.substr(0, 15);
                U.VerbindungsBildZeichnen(9);
            }
            return;
        case MeldungName:
            if (m.V != EigenerSitz && !m.ARG.empty()) SitzNamen[m.V] = m.ARG.substr(0, 14);
            break;
        case MeldungOnlineName:
            SitzOnlineName[m.V] = m.ARG.substr(0, 12);
            return;
        case MeldungAnzahlMitspieler: {
            const long long n = ZahlOder(m.ARG, -1);
            if (n >= 1 && n <= 3) AnzahlMitspieler = static_cast<int>(n);
            U.VerbindungsBildZeichnen(10);
            return;
        }
        case MeldungDeinSitz: {
            const long long s = ZahlOder(m.ARG, 0);
            EigenerSitz = s >= 2 && s <= 4 ? static_cast<int>(s) : 0;
            SitzPositionInit(EigenerSitz);
            if (EigenerSitz != 0) {
                SitzNamen[EigenerSitz] = common::Utf8ZuAnsi(U.SpielerName(1)).substr(0, 14);
                U.InfoPufferAnfuegen("YOUR_TCPNR " + std::to_string(EigenerSitz));
                Info("Unsere TCP Nummer = " + std::to_string(EigenerSitz) + " " +
                         common::AnsiZuUtf8(SitzNamen[EigenerSitz]),
                     126);
                Senden(ServerSitz, MeldungName, SitzNamen[EigenerSitz]);
            }
            break;
        }
        case MeldungSitzordnung:
            SitzordnungUebernehmen(m.ARG);
            return;
        case MeldungMeinSitz:
            if (EigenerSitz == ServerSitz || m.V == ServerSitz) LeitungenTauschen(leitung, m.ARG);
            return;
        case MeldungAlleDa:
            AdresseSenden();
            return;
        case MeldungVerbundene:
        case MeldungVerbundeneNeu:
            Verbunden(m.ARG);
            if (m.M == MeldungVerbundeneNeu) {
                for (int i = 2; i <= 4; ++i)
                    if (Leitungen[i].Socket) Leitungen[i].Socket->Schliessen();
                AlleVerbunden = false;
            }
            if (EigenerSitz != ServerSitz && EigenerSitz != 0 && !AlleVerbunden) {
                int markiert = 0;
                for (int i = 1; i <= 4; ++i)
                    if (i != EigenerSitz && SitzVerbunden[i]) ++markiert;
                if (markiert == AnzahlMitspieler) VerbindungPruefenAnfordern(false);
            }
            return;
        case MeldungVerbindungBeendet:
            SpielerStatusSetzen(m.V, VGeschlossen);
            break;
        case MeldungVerbundenBestaetigt:
            if (EigenerSitz == ServerSitz) VerbindungPruefenAnfordern(false);
            return;
        case MeldungQuittung:
            QuittungVerarbeiten(leitung, VierBytesZuZahl(m.ARG));
            return;
        case MeldungNachsenden:
            PaketeNachsenden(m.V, m.ARG, 0, 10);
            return;
        case MeldungPing:
            Senden(m.V, MeldungPingAntwort, m.ARG, true);
            return;
        case MeldungPingAntwort: {
            PingWartenSeit[m.V] = 0;
            const std::uint32_t r = U.TickZahl() - VierBytesZuZahl(m.ARG);
            if (EigenerSitz >= 1 && EigenerSitz <= 4) {
                PingTabelle[EigenerSitz][m.V] = r;
                const std::string text =
                    std::to_string(EigenerSitz) + std::to_string(m.V) + ZahlZuVierBytes(r);
                PingDatenVerarbeiten(text);
                SendenAnAlle(MeldungPingDaten, text, true);
            }
            return;
        }
        case MeldungPingDaten:
            // A seat reports only its own round trips.
            if (!m.ARG.empty() && m.ARG[0] - '0' == m.V) PingDatenVerarbeiten(m.ARG);
            return;
        case MeldungVerbindungFertig:
            if (EigenerSitz != ServerSitz) U.VerbindungFertig();
            return;
        case MeldungLeitungsStatus:
            if (EigenerSitz != ServerSitz) LeitungsStatusUebernehmen(m.ARG);
            return;
        case MeldungWort:
            if (m.ARG.size() >= 3) {
                WortVerarbeiten(m, leitung);
                const std::string wort = m.ARG.substr(0, 3);
                if (wort == "POK" || wort == "MOR" || wort == "PCK" || wort == "RST" || wort == "RAM" ||
                    wort == "KKR" || wort == "PNG")
                    return;
            }
            break;
        default:
            break;
    }
    ++ZugestellteMeldungen[m.V];
    U.NetzMeldung(m, leitung, steuer);
}

void TTcp::WortVerarbeiten(const NEWmeldtype& m, int leitung) {
    const std::string_view wort = std::string_view(m.ARG).substr(0, 3);
    const std::string_view rest = std::string_view(m.ARG).substr(3);
    if (wort == "POK") {
        const long long n = ZahlOder(rest, -1);
        if (n >= 0 && GueltigeLeitung(leitung))
            Leitungen[leitung].PeerBestaetigt = static_cast<std::uint32_t>(n);
    } else if (wort == "MOR") {
        const std::size_t a = rest.find('&');
        if (a == std::string_view::npos) return;
        const long long sitz = ZahlOder(rest.substr(0, a), -1), n = ZahlOder(rest.substr(a + 1), -1);
        if (sitz == m.V && sitz >= 1 && sitz <= 4 && n >= 0 &&
            Leitungen[sitz].ZuletztAngenommen == static_cast<std::uint32_t>(n))
            NachforderungAnfordern(static_cast<int>(sitz), static_cast<std::uint32_t>(n));
    } else if (wort == "PCK") {
        // The batch comes from the seat at the other end of the line it arrived on.
        if (m.V >= 1 && m.V <= 4 && (leitung == 0 || leitung == m.V || EigenerSitz != ServerSitz))
            PaketEmpfangen(GueltigeLeitung(leitung) ? leitung : m.V, rest, 4);
    } else if (wort == "RST") {
        DatenStromReset("RST via Jassprogramm");
    } else if (wort == "RAM") {
        const long long d = ZahlOder(rest, -1);
        if (d >= 0) SpeicherProzent[m.V] = static_cast<int>(d);
    } else if (wort == "PNG") {
        PingWerteSenden(m.V);
    } else if (wort == "KKR") {
        FKkrZeit = U.TickZahl();
        FKkrGesendet = true;
    }
}

}  // namespace duzo::network
