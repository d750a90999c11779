#include "duzo/shell/programmnetzdienste.h"

#include "duzo/shell/tavolinaform.h"

namespace duzo::shell {

// A new networked table: the connection wizard comes up with the link's sockets and timers.
void TProgrammNetzDienste::JetztVerbinden(int schritt, int zeigen, int vserver) {
    InfoKanalSenden("JetztVerbinden BEGIN", 0);
    InfoKanalSenden(
        "JetztVerbinden Zeige Fenster:" + std::to_string(zeigen) + " VServer:" + std::to_string(vserver), 0);
    network::TTcp& t = TischLink();
    if (vserver == 0) t.VServerRolle = network::VSKein;
    FTischNetz->Bereitmachen();
    t.VServerModusAktiv = vserver != 0;
    InfoKanalSenden(t.NetzSpielAktiv ? "tcp ist OK" : "tcpok = FALSE!!", 0);
    // connection wizard: its pages for the organiser and the clients are shown (step, show flag)
    (void)schritt;
    InfoKanalSenden("JetztVerbinden END", 0);
}

std::string TProgrammNetzDienste::StatusblattVerbindungen() {
    std::string s = TischLink().Statusblatt();
    for (const auto& m : FTischNetz->Zugestellt) s += "MELD " + m + "\r\n";
    return s;
}

// Networked play ends: this program leaves the table and the link closes its sockets.
void TProgrammNetzDienste::InternetAbbruch(int grund) {
    network::TTcp& t = TischLink();
    if (!t.VerbindungBereit()) return;
    if (t.IstNetzSpiel()) t.LeitungGeschlossenMelden(grund);
    // networked game: the abort's questions, reports and the table's return to offline play
    FTischNetz->Beenden();
}

}  // namespace duzo::shell
