#pragma once

#include <QLocale>
#include <QString>

// Runs a test as on a machine set to another language; the previous default comes back at the end.
class IdiomaDaMaquina {
public:
    explicit IdiomaDaMaquina(const QString &nome) { QLocale::setDefault(QLocale(nome)); }
    ~IdiomaDaMaquina() { QLocale::setDefault(m_antes); }

private:
    QLocale m_antes;
};
