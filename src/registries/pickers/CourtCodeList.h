#pragma once

#include "dataset/ClientDataSet.h"

#include <QString>

// The court tables the code picker shows, chosen by its LISTA value:
//   "11", "15" budget revenue (and deductions)   "08" extra-budget revenue
//   "03" extra-budget expense                    "01" sources of funds
namespace registries {

QString tableOfList(const QString &lista);   // the table's file name; "" for an unknown value

enum class ListLoad {
    FromFile,    // the court's file (or a built-in list saved earlier)
    BuiltIn,     // the file was missing: the built-in list, saved to the folder for the next reader
    Missing,     // the file was missing and there is no built-in list: the list is empty
    Unreadable   // the file exists but could not be read: the list is empty
};

// Fills the rows (fields CODIGO and DESCRICAO) from the auxiliary-tables folder and tells the user what
// needs telling: the missing-table message, a file that cannot be read (named), or a built-in list that
// could not be saved (shown anyway).
ListLoad loadCourtList(dataset::ClientDataSet &rows, const QString &lista);

// "Arquivo XML não encontrado, ...": a court table the module needs is not installed.
void tellTableMissing();

}
