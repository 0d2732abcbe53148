#pragma once

#include "calculation.h"
#include "currency.h"
#include "diagram.h"

#include <QWidget>

#include <memory>
#include <vector>

class CaptionLabel;
class DrawingSurface;
class MessageService;
class QLabel;
class QLineEdit;
class QPushButton;

// The calculator's main window: four fields, the listing of the bridle line
// lengths and the plan-view sketch. Enter in a field checks that field's value
// and, if it is in range, recomputes everything from all four fields.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    // Messages go to the given service, or to real message boxes when none is
    // given; the window does not take ownership of a given service.
    explicit Form1(MessageService *messages = nullptr, QWidget *parent = nullptr);
    ~Form1() override;

    // Each returns false when it could not go on and has told the user why;
    // then nothing is listed or drawn.
    bool Calculate();
    bool SetVars();
    void display(const std::vector<Currency> &lengths, Currency vsteps);
    void Diag();
    template <class Bound>
    bool Validate(Bound high, Bound low, Currency value);
    bool GetVars();

    void Load();

    // The working values, as last read from the fields.
    Inputs inputs() const;
    const Derived &derived() const { return m_derived; }
    const std::vector<Currency> &lengths() const { return m_lengths; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void HelpButton_Click();

private:
    void Circumference_KeyPress(int keyAscii);
    void Hight_KeyPress(int keyAscii);
    void Displacement_KeyPress(int keyAscii);
    void Points_KeyPress(int keyAscii);

    template <class Bound>
    void enterField(QLineEdit *field, Currency &value, Bound high, Bound low);
    std::optional<Currency> readField(QLineEdit *field);
    void report(const Failure &failure);
    void report(InputField field, const QString &reason);
    void report(QLineEdit *field, const QString &reason);

    void createControls();
    QLabel *addLabel(const char *name, const QString &text, const QRect &place, const QFont &font,
                     Qt::Alignment alignment);
    QLineEdit *addField(const char *name, const QString &text, const QRect &place);

    std::unique_ptr<MessageService> m_ownMessages;
    MessageService *m_messages = nullptr;

    // How the user's locale writes numbers, looked up once for the window's
    // life: every field it reads and every number it writes go by it.
    const Currency::TextRules m_numbers;

    // The working values.
    Currency m_height;
    Currency m_circumference;
    Currency m_displacement;
    Currency m_towPoints;
    Derived m_derived;
    std::vector<Currency> m_lengths;
    PlanView m_plan;

    // The controls, under their names (also their object names).
    DrawingSurface *surface = nullptr;
    QLineEdit *Circumference = nullptr;
    QLineEdit *Hight = nullptr;
    QLineEdit *Displacement = nullptr;
    QLineEdit *Points = nullptr;
    QLabel *CircLable = nullptr;
    CaptionLabel *OutputLable = nullptr;
    QLabel *BridleLable = nullptr;
    QLabel *ToeLable = nullptr;
    QLabel *DispLable = nullptr;
    QLabel *Titletext1 = nullptr;
    QLabel *Titletext2 = nullptr;
    QLabel *ResultsLable = nullptr;
    QPushButton *HelpButton = nullptr;
    QLabel *Icon = nullptr;
};
