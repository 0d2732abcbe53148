#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The usage notes, shown as one fixed picture with a button that puts them
// away again. The window is modeless and never reached directly: helpWindow()
// is the program's only handle on it.
class Help : public QWidget
{
    Q_OBJECT

public:
    explicit Help(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void CloseHelp_Click();

private:
    QPixmap m_kitePicture;
    QLabel *Picture1;
    QPushButton *CloseHelp;
};

// The one help window. Created hidden at its stored place on first use and
// again after the user has closed it by its close box, which destroys it; a
// window hidden by its own button stays the same window.
Help *helpWindow();
