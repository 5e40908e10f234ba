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
    explicit RowRefused(dataset::RefusedRow row);
    const dataset::RefusedRow &row() const { return m_row; }

private:
    dataset::RefusedRow m_row;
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

}
