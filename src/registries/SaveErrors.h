#pragma once

#include "dataset/Provider.h"

#include <QString>
#include <exception>
#include <stdexcept>

// How the registries tell the user that the database did not take what was typed.
namespace registries {

// A row the database refused while a registry wrote it: the dataset layer reports refusals as rows of its
// result; a registry throws the first as this, for the slot that started the save to tell.
class RowRefused : public std::runtime_error {
public:
    // The row as a list names it to the user (a mapping form's "001 002 - FUNDEB"), when it has such a name.
    explicit RowRefused(dataset::RefusedRow row, QString name = {});
    const dataset::RefusedRow &row() const { return m_row; }
    const QString &name() const { return m_name; }

private:
    dataset::RefusedRow m_row;
    QString m_name;
};

// A text refused because it holds characters the database or the settings file cannot (its message names
// the field and the characters).
void reportRefusedText(const QString &message);

// What the user was doing when the database refused: saving what was typed, deleting a record, or
// deleting a whole list.
enum class Attempt { Save, Delete, DeleteAll };

// A save the database did not take, as the user is told it: a text it cannot hold names its field and
// characters; another user's lock (the wait ran out) is said in Portuguese and, unlike a true deadlock,
// does not end the program, so what was typed can be saved again (or the record deleted again); a row
// another user changed since it was read is said in Portuguese, nothing saved; anything else of the
// database or the dataset goes to TrataErro. Any other failure is thrown on.
void tellSaveFailure(const std::exception_ptr &failure, Attempt attempt = Attempt::Save);

// A mapping form's save that failed, nothing written: a row the database refused is named with its reason
// (another user's lock as for any save); any other failure is told as tellSaveFailure tells it, or, when the
// form has a text of its own for failed saves, that text followed by the error's. Failures other than the
// database's and the dataset's are thrown on.
void tellMappingSaveFailure(const std::exception_ptr &failure, const QString &failureText = {});

// A record of a registry's list that could not be loaded (navigation, a row chosen in the list): "Erro ao Abrir
// o Registro!", and when the server could not be reached or the link was lost, what to do and the database's
// text under it. Failures other than the database's are thrown on.
void tellOpenFailure(const std::exception_ptr &failure);

// Rows that could not be read (a list, a form's rows): the database's or the dataset's own text, after the
// sentence saying what failed when the server could not be reached or the link was lost. Failures other than
// the database's are thrown on.
void tellReadFailure(const std::exception_ptr &failure);

}
