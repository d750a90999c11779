/*
 * Builds two small dialogs in code. The server dialog turns the game name typed by the user into
 * one command text and hands it to the function it was given, and the client dialog has no
 * behaviour of its own.
 */
#include "duzo/shell/testspielfenster.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace duzo::shell {

namespace {

void NurSystemmenu(QDialog& d) {
    // Qt::CustomizeWindowHint switches off the default title bar hints, so the title, the system
    // menu and the close button have to be named here.
    d.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                     Qt::WindowCloseButtonHint);
}

}  // namespace

Tkvonlineserverform::Tkvonlineserverform(std::string onlineName,
                                         std::function<void(int, const std::string&)> senden, QWidget* parent)
    : QDialog(parent), FOnlineName(std::move(onlineName)), FSenden(std::move(senden)) {
    setObjectName("kvonlineserverform");
    setWindowTitle("kvOnline Server");
    NurSystemmenu(*this);
    auto* l = new QVBoxLayout(this);
    // Uses the member because the parameter onlineName has already been moved from.
    Label2 = new QLabel(QString::fromStdString(FOnlineName + " ist Server."), this);
    Label1 = new QLabel("Spielname eingeben:", this);
    Edit1 = new QLineEdit("Testspiel", this);
    Button1 = new QPushButton("Server starten", this);
    for (QWidget* w : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label1),
                       static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Button1)})
        l->addWidget(w);
    connect(Button1, &QPushButton::clicked, this, [this] { TestServerStarten(Edit1->text().toStdString()); });
}

void Tkvonlineserverform::TestServerStarten(const std::string& spielName) {
    // Fields are separated by "&" and the last one is closed by it too: Anna with Testspiel gives
    // "31&Anna&Testspiel&". FSenden is called without a test, so the constructor needs a callable
    // function.
    FSenden(248, "31&" + FOnlineName + "&" + spielName + "&");
}

TkvOnlineClientForm::TkvOnlineClientForm(QWidget* parent) : QDialog(parent) {
    setObjectName("kvOnlineClientForm");
    setWindowTitle("kvOnline Client");
    NurSystemmenu(*this);
    auto* l = new QVBoxLayout(this);
    Edit1 = new QLineEdit("Testspiel", this);
    Button1 = new QPushButton("Verbinden", this);
    l->addWidget(Edit1);
    l->addWidget(Button1);
}

}  // namespace duzo::shell
