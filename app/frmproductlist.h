#pragma once
// The product list and the scheme list: the two small windows that change the
// product and the scheme combination of the login context.
#include <QDialog>
#include <QTreeWidget>

namespace mdlSotrava {

class frmProductList : public QDialog {
    Q_OBJECT
public:
    /// AtLogin: opened by the login for group "3"; FromMenu: Change Product (modal);
    /// FromToolbar: the tool bar's Products button (not modal).
    enum class Mode { AtLogin, FromMenu, FromToolbar };
    explicit frmProductList(Mode mode, QWidget* parent = nullptr);

    QTreeWidget* LvProducts; ///< column 0 the product's name, column 1 (hidden) its code

    /// Fills the list (done when the window is made).
    void Form_Load();
    /// Chooses the selected product (double-click or Enter). True when it was taken.
    bool LvProducts_DblClick();
    /// True once a product was chosen and the window closed.
    bool chosen() const { return chosen_; }
    Mode mode() const { return mode_; }

public slots:
    void reject() override {} // no key closes the list

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    Mode mode_;
    bool chosen_ = false;
};

class frmSchemeList : public QDialog {
    Q_OBJECT
public:
    explicit frmSchemeList(QWidget* parent = nullptr);

    QTreeWidget* LvScheme; ///< column 0 the combination's name, column 1 (hidden) its code

    void Form_Load();
    /// Chooses the selected combination after the question; the list closes either way.
    void LvScheme_DblClick();
    bool closedByChoice() const { return closed_; }

public slots:
    void reject() override {}

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool closed_ = false;
};

} // namespace mdlSotrava
