/*
 * Defines the two fixed configurations. Each is a function-local static built on the first call
 * and returned by reference, so forms and registries can hold the reference for their whole life.
 * Values follow the member order of UnitAgentKind.
 */
#include "registries/records/UnitAgentKind.h"

namespace registries {

const UnitAgentKind &UnitAgentKind::managers()
{
    // In order, the flags are unitCheckByCodlo, leftJoinUnpaidUnits and unitRequired. The managers
    // check typed units by CODLO, leave out unpaid commitments without a unit, and require a unit.
    static const UnitAgentKind k{
        QStringLiteral("ROZOV_GESTOR"),
        QStringLiteral("G"),
        QStringLiteral("FrmAgPoliticoGestorUnidade"),
        QStringLiteral("Cadastro de Gestores por Unidade Orçamentária "),
        QStringLiteral("  Cadastro de Gestores por Unidade Orçamentária "),
        QStringLiteral("Lista de Gestores por Unidade Orçamentária"),
        QStringLiteral("Atenção! não cadastre o mesmo gestor \npara a mesma unidade no mesmo período!"),
        QStringLiteral("Cadastrar Gestores para todas as Unidade Orçamentárias"),
        QStringLiteral("Deseja Realmente Excluir Toda a Lista de Gestores?"),
        QStringLiteral("Deseja Cadastrar o Mesmo Gestor para Todas a Unidades Orçamentárias?"),
        QStringLiteral("Gestores Cadastrados Com Sucesso!"),
        QStringLiteral("::/IDH_Topic2220.htm"),
        true,
        false,
        true,
    };
    return k;
}

const UnitAgentKind &UnitAgentKind::authorisers()
{
    // The authorisers match typed units by CODAUDESP, list unpaid commitments without a unit too,
    // and may save without a unit.
    static const UnitAgentKind k{
        QStringLiteral("ROZOV_ORDENADOR"),
        QStringLiteral("O"),
        QStringLiteral("FrmAgPoliticoOrdenador"),
        QStringLiteral("Cadastro de Ordenador de Despesa"),
        QStringLiteral("  Cadastro de Ordenadores de Despesa"),
        QStringLiteral("Lista de Ordenadores de Despesa"),
        QStringLiteral("Atenção! não cadastre o mesmo ordenador \npara a mesma unidade no mesmo período!"),
        QStringLiteral("Cadastrar Ordenador para todas as Unidade Orçamentárias"),
        QStringLiteral("Deseja Realmente Excluir Toda a Lista de Ordenadores?"),
        QStringLiteral("Deseja Cadastrar o Mesmo Ordenador de Despesa para Todas a Unidades Orçamentárias?"),
        QStringLiteral("Ordenadores de Despesa Cadastrados Com Sucesso!"),
        QStringLiteral("::/IDH_Topic2210.htm"),
        false,
        true,
        false,
    };
    return k;
}

}
