/*
 * Builds the cash-account help: a fixed-size frameless dialog with a title, an explanatory text, a
 * painted sketch of the court system's bank-account screen and a button that ends it as cancelled.
 * The sketch is drawn once into a pixmap at construction, and nothing in the dialog changes
 * afterwards.
 */
#include "shell/UHelp.h"

#include "shell/ModalResult.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A sketch of the court system's bank-account screen: the pre-registered account "1 - Caixa"
// related to our accounting account "1111199 - CAIXA SAGRES".
QPixmap cashAccountPicture()
{
    QPixmap pixmap(620, 380);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = p.font();
    font.setPixelSize(13);
    p.setFont(font);

    // Window frame and title bar.
    p.setPen(QColor(60, 60, 60));
    p.setBrush(QColor(236, 236, 236));
    // The pixmap is 620 x 380 and the frame is drawn to 619 x 379, because a rectangle outlined
    // with a pen covers one pixel more than its width and height.
    p.drawRect(0, 0, 619, 379);
    p.setBrush(QColor(40, 80, 140));
    // The title bar is the top 28 pixels, the same height as each list row below.
    p.drawRect(0, 0, 619, 28);
    p.setPen(Qt::white);
    p.drawText(QRect(10, 0, 600, 28), Qt::AlignVCenter, QStringLiteral("SAGRES - Cadastro de Contas Bancárias"));

    // The list of accounts with "1 - Caixa" selected.
    p.setPen(QColor(60, 60, 60));
    p.setBrush(Qt::white);
    p.drawRect(20, 48, 580, 140);
    const QStringList rows = {QStringLiteral("Código   Descrição"), QStringLiteral("1        Caixa"),
                              QStringLiteral("2        Banco do Brasil - 12345-6"),
                              QStringLiteral("3        Caixa Econômica Federal - 9876-5")};
    for (int i = 0; i < rows.size(); ++i) {
        // Rows are 28 pixels tall from y=49, so row 1 ("1 Caixa") spans 77 to 105 and is the
        // highlighted one; row 0 is the grey header.
        const QRect line(21, 49 + i * 28, 578, 28);
        if (i == 0)
            p.fillRect(line, QColor(210, 210, 210));
        if (i == 1)
            p.fillRect(line, QColor(255, 182, 108));
        p.setPen(Qt::black);
        p.drawText(line.adjusted(8, 0, 0, 0), Qt::AlignVCenter, rows[i]);
    }

    // The relation field, filled with our account.
    p.drawText(QRect(20, 210, 580, 24), Qt::AlignVCenter, QStringLiteral("Conta Contábil vinculada:"));
    p.setPen(QColor(200, 0, 0));
    p.setBrush(QColor(255, 255, 220));
    p.drawRect(20, 238, 360, 30);
    p.setPen(Qt::black);
    p.drawText(QRect(28, 238, 350, 30), Qt::AlignVCenter, QStringLiteral("1111199 - CAIXA SAGRES"));

    // The arrow from the chosen row to the field.
    p.setPen(QPen(QColor(200, 0, 0), 3));
    // The arrow starts at y=91, the middle of row 1 (77 + 14), runs down to y=253, the middle of
    // the field (238 + 15), then left to x=386, just right of the field's edge at 380, where two
    // short strokes make its head.
    p.drawLine(460, 91, 460, 253);
    p.drawLine(460, 253, 386, 253);
    p.drawLine(386, 253, 398, 245);
    p.drawLine(386, 253, 398, 261);

    // Buttons.
    p.setPen(QColor(60, 60, 60));
    p.setBrush(QColor(225, 225, 225));
    p.drawRect(400, 320, 90, 30);
    p.drawRect(505, 320, 90, 30);
    p.setPen(Qt::black);
    p.drawText(QRect(400, 320, 90, 30), Qt::AlignCenter, QStringLiteral("Gravar"));
    p.drawText(QRect(505, 320, 90, 30), Qt::AlignCenter, QStringLiteral("Fechar"));
    return pixmap;
}

}

TFrmHelp::TFrmHelp(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("HELP"));
    // With a fixed size the layout fits its widgets into the dialog instead of growing it.
    setFixedSize(662, 593);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(175, 216, 216));
    setPalette(palette);
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Configurando Conta Caixa no SAGRES"), this);
    title->setObjectName(QStringLiteral("pTitulo"));
    QFont big = title->font();
    big.setPixelSize(18);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    auto *text = new QLabel(
        QStringLiteral(
            "Após importar os arquivo referênte ao mês de Janeiro, será necessário fazer uma vinculação manual "
            "dentro do SAGRES\n"
            "para isso acesse o Cadastro de Contas Bancária do SAGRES localize a Conta \"1 - Caixa\" que já "
            "vem pré cadastrada no SAGRES\n"
            "e vincule relacionando com a nossa conta contábil \"1111199 - CAIXA SAGRES\", com mostra a "
            "imagem abaixo."),
        this);
    text->setObjectName(QStringLiteral("lblExplicacao"));
    text->setWordWrap(true);
    layout->addWidget(text);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(cashAccountPicture());
    Image1->setAlignment(Qt::AlignCenter);
    // Stretch 1 gives the picture whatever height the title, the text and the button leave.
    layout->addWidget(Image1, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    btncancelar = new QPushButton(QStringLiteral("&Voltar"), this);
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    // Voltar ends with ModalResult::Cancel, the same result Esc gives through modalResultOf, so
    // callers see a single outcome.
    connect(btncancelar, &QPushButton::clicked, this, [this] { closeWith(*this, ModalResult::Cancel); });
    bottom->addWidget(btncancelar);
    layout->addLayout(bottom);
}
