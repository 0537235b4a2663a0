#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class IniDocument;

// A board's place in the program's port list: "COM<number>=<device>" under [ports].
struct PortAssignment {
    int number = 0;
    QString device;

    QString portName() const; // "COM2"
    QString iniLine() const;  // "COM2=/dev/serial/by-id/usb-..."
};

// Gives each board a port number of its own. A device the file already maps, under any of
// its names, keeps its number, so that probing again adds nothing; any other takes the
// first number of the program's list (COM1 to COM7) that the file leaves free. Without a
// file (an empty document), boards are numbered from COM1. A board that finds no free
// number is left out.
QList<PortAssignment> assignPorts(const QStringList& boards, const IniDocument& ini,
                                  const std::function<QString(const QString&)>& deviceOf);

// Maps each board under [ports] and selects the first under [COM], leaving every other
// line of the file as it was.
void applyPorts(IniDocument& ini, const QList<PortAssignment>& assignments);
