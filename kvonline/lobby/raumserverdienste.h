#pragma once
// What the room server's client, the rooms and the IP-list duty ask of the program object beyond
// the peer mesh's services: the room server's address, the IP list's post to a web script, and
// deferred procedures on the main window. The online client's form implements it.

#include <string>

namespace kvonline::lobby {

class TRaumServerDienste {
  public:
    virtual ~TRaumServerDienste() = default;
    // The room server as a setting: "host" or "host:port".
    virtual std::string RaumServerEinstellung() = 0;
    // The room's IP list posted to a web script: a backup script (answers "OK") at `url`, or with
    // `backup` off the main log-in script (answers "Thank you!"); true when the server confirmed.
    virtual bool IPListePosten(bool backup, const std::string& url, bool wartendeZuerst) = 0;
    virtual void ProzedurPosten(int nummer) = 0;
};

}  // namespace kvonline::lobby
