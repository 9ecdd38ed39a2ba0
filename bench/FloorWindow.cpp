// The floor the timer is measured against: a bare Qt window of the timer's size, titled
// like it, with one label of the same font and colours updated once a second.
#include <QApplication>
#include <QLabel>
#include <QTimer>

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
    int count = 3600;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { label.setText(QString::number(--count)); });
    tick.start(1000);
    window.show();
    return app.exec();
}
