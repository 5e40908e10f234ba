/*
 * Loads and stores the four transfer parameters of section PCEPI in an ini file, reading and
 * writing each key by name.
 */
#include "registries/utilities/ParametrosTransferencia.h"

#include "ini/IniFile.h"
#include "shell/core/TrataErros.h"

namespace registries {

namespace {
const QString kSecao = QStringLiteral("PCEPI");
}

QString ParametrosTransferencia::arquivo()
{
    // The file is searched for in the folder that RetornaCaminho gives for "D".
    return ini::findFile(RetornaCaminho(QStringLiteral("D")), QStringLiteral("TCEPIPARAM.ini"));
}

ParametrosTransferencia ParametrosTransferencia::le(const QString &arquivo)
{
    const IniFile ini(arquivo);
    ParametrosTransferencia p;
    p.ente = ini.readString(kSecao, QStringLiteral("ENTE_TRANS"));
    p.receita = ini.readString(kSecao, QStringLiteral("CAM_REC_EXTRA"));
    p.despesa = ini.readString(kSecao, QStringLiteral("CAM_DEP_EXTRA"));
    // Only the exact text "1" means true; a missing key or any other text gives false.
    p.licitacao = ini.readString(kSecao, QStringLiteral("LICITACAO")) == QLatin1String("1");
    return p;
}

void ParametrosTransferencia::grava(const QString &arquivo) const
{
    IniFile ini(arquivo);
    ini.writeString(kSecao, QStringLiteral("ENTE_TRANS"), ente);
    ini.writeString(kSecao, QStringLiteral("CAM_REC_EXTRA"), receita);
    ini.writeString(kSecao, QStringLiteral("CAM_DEP_EXTRA"), despesa);
    // The flag is saved as "1" or "0", which le reads back unchanged.
    ini.writeString(kSecao, QStringLiteral("LICITACAO"), licitacao ? QStringLiteral("1") : QStringLiteral("0"));
}

}
