/*
 * Lets the user choose the program that opens generated files, and stores its path through
 * editortexto. A show triggered by the program fills the field from the stored path. The "..."
 * button browses for a file, starting from the current text. "&Salvar" writes the text back. A
 * refused text is reported under the field's label with focus returned to the field; any other
 * failure is reported as settings not written to the installation's ini file.
 */
#include "registries/utilities/UCaminhoNotas.h"

#include "ini/IniFile.h"
#include "registries/Heading.h"
#include "registries/SaveErrors.h"
#include "shell/EditorTexto.h"
#include "shell/core/FailureLeads.h"
#include "shell/core/Installation.h"
#include "ui/MessageBox.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TfrmCaminhoNotas::TfrmCaminhoNotas(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCaminhoNotas"));
    const QString titulo = QStringLiteral("Selecione o Aplicativo de Edição de Texto para Visualizar os Arquivos");
    setWindowTitle(titulo);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(registries::heading(this, titulo));
    auto *nota =
        new QLabel(QStringLiteral("Selecione o Caminho do Aplicativo para Visualizar o Conteúdo do Arquivo Gerado, "
                                  "por exemplo: /usr/bin/gedit"),
                   this);
    nota->setWordWrap(true);
    layout->addWidget(nota);

    auto *grupo = new QGroupBox(QStringLiteral(" Salvo Arquivos em: "), this);
    auto *linha = new QHBoxLayout(grupo);
    edCaminho = new QLineEdit(grupo);
    edCaminho->setObjectName(QStringLiteral("edCaminho"));
    btnAbrir = new QPushButton(QStringLiteral("..."), grupo);
    btnAbrir->setObjectName(QStringLiteral("btnAbrir"));
    // With auto-default off, Enter in the path field does not press this button.
    btnAbrir->setAutoDefault(false);
    linha->addWidget(edCaminho, 1);
    linha->addWidget(btnAbrir);
    layout->addWidget(grupo);

    btnOK = new QPushButton(QStringLiteral("&Salvar"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // Also off here, so Enter in the path field does not save.
    btnOK->setAutoDefault(false);
    auto *barra = new QHBoxLayout;
    barra->addStretch();
    barra->addWidget(btnOK);
    layout->addLayout(barra);
    resize(560, 200);

    connect(btnAbrir, &QPushButton::clicked, this, &TfrmCaminhoNotas::btnAbrirClick);
    connect(btnOK, &QPushButton::clicked, this, &TfrmCaminhoNotas::btnOKClick);
}

void TfrmCaminhoNotas::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimized window.
    // Only a programmatic show reloads the stored path, so a typed but unsaved path survives the
    // window being shown again.
    if (!event->spontaneous())
        FormShow();
}

void TfrmCaminhoNotas::FormShow()
{
    edCaminho->setText(editortexto::caminho());
}

void TfrmCaminhoNotas::btnAbrirClick()
{
    // Programs here carry no ".exe": every file of the folder is offered.
    const QString escolhido =
        QFileDialog::getOpenFileName(this, windowTitle(), edCaminho->text(), QStringLiteral("Aplicativos (*)"));
    // A cancelled file dialog returns an empty string, and the field then keeps its previous text.
    if (!escolhido.isEmpty())
        edCaminho->setText(escolhido);
}

void TfrmCaminhoNotas::btnOKClick()
{
    try {
        editortexto::gravaCaminho(edCaminho->text());
    } catch (const ini::TextRefused &e) {
        // The refusal is given the field's label so its message names it. The early return skips
        // the success message.
        registries::reportRefusedText(e.named(QStringLiteral("Caminho do Editor de Texto")).message());
        edCaminho->setFocus();
        return;
    } catch (const std::exception &) {
        // Any other failure while writing is reported against the installation's ini file, with no
        // success message.
        ui::error(settingsNotWrittenText(installation::qorvIni()));
        return;
    }
    // Reached only when gravaCaminho threw nothing.
    ui::showMessage(QStringLiteral("Parâmetro Salvo Com Sucesso!"));
}
