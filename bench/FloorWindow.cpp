// The floors the timer is measured against: a bare Qt window of the timer's size, titled like
// it, with one label of the same font and colours updated once a second; and, given
// --same-controls, the same window with the timer's other controls made the plain way (its
// buttons, its format list with the six rows, its hidden edit field), so that what is left
// between the two is the timer's own work: its form description, settings, scaling and
// platform layer.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstring>

namespace {

void AddTheTimersOtherControls(QWidget& window) {
    window.setFont(QFont("Arial", 8));
    for (const auto& [caption, x, y] :
         {std::tuple{"&Start", 8, 8}, std::tuple{"&Pause", 152, 8}, std::tuple{"Se&t", 152, 96}}) {
        auto* button = new QPushButton(caption, &window);
        button->setGeometry(x, y, 65, 25);
    }
    auto* formats = new QComboBox(&window);
    formats->addItems({"ssss", "__s", "mm:ss", "__m__s", "hh:mm:ss", "__h__m__s"});
    formats->setGeometry(8, 104, 121, 22);
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(24, 72, 121, 22);
    edit->hide();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Timer");
    window.resize(225, 133);
    QLabel label("0", &window);
    label.setGeometry(8, 40, 209, 49);
    label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label.setFont(QFont("Arial", 30, QFont::Bold));
    label.setAutoFillBackground(true);
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, QColor(0, 255, 0));
    label.setPalette(palette);
    if (argc > 1 && std::strcmp(argv[1], "--same-controls") == 0) {
        AddTheTimersOtherControls(window);
    }
    int count = 3600;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { label.setText(QString::number(--count)); });
    tick.start(1000);
    window.show();
    return app.exec();
}
