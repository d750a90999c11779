// What the room server's client, the rooms and the IP-list duty take from the program object.

#include "kvonline/shell/kvonlineform.h"

namespace kvonline::shell {

std::string TLobbyAnbindung::RaumServerEinstellung() {
    return Form.Edition.RaumServer;
}

bool TLobbyAnbindung::IPListePosten(bool, const std::string&, bool) {
    return false;  // the post to the web script (kvonline/lobby web transfers, IPListePosten)
}

void TLobbyAnbindung::ProzedurPosten(int nummer) {
    Form.ProzedurPosten(nummer);
}

}  // namespace kvonline::shell
