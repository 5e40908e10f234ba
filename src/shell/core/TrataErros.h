#pragma once

#include <QString>
#include <QStringList>
#include <exception>

// Settings-file locations and small process helpers shared by the whole program.
// (The database-error messages live in TrataErro.h, the background forms in UFundo.h.)

// The folder or database path of a location code, read from "Qorv.ini" at every call.
// "D": the year's data folder; "B": the year's database folder as the database server names it;
// "TD": the auxiliary-tables folder (KELDAN); "TB": that folder as the database server names it.
// The code is taken without regard to case. Local paths use "/"; server-side paths use the separator of
// the server's system ("SO_Servidor").
QString RetornaCaminho(const QString &codigo);

// True when the database file can be opened at the path of the code with its first "D" made "B"
// ("D" tests the year's database, "TD" the auxiliary-tables database). Never shows anything; when it
// fails and `falha` is given, that gets the error it failed with (a db::Error, with the database's own text).
bool TestaConexao(const QString &arquivo, const QString &codigo, std::exception_ptr *falha = nullptr);

// Starts a program with its arguments (no shell involved) and returns at once; true when it started.
bool ExecutaPrograma(const QString &programa, const QStringList &argumentos = {});

// Whether "Ano" of section "QORV" of "Qorv.ini" is an exercise year (four digits), which the folder and the
// database of the year are named after.
bool temAnoDoExercicio();

// The Firebird client library named by "DLL" in "Qorv.ini", or the platform's default client.
QString clientLibraryFromSettings();
