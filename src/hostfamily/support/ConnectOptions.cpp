// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "ConnectOptions.h"

namespace varn::hostfamily {

namespace {

// Blanks and ';' count alike because the driver turns each ';' into a blank before libpq reads the
// text.
bool isSeparator(QChar c)
{
    return c.isSpace() || c == u';';
}

// A match anywhere in the keyword and in any case, so sslpassword and PASSWORD are caught too,
// while passfile is not.
bool holdsSecret(const QString &keyword)
{
    return keyword.contains(QLatin1String("password"), Qt::CaseInsensitive);
}

// One keyword=value as it stands in the text: where its keyword and its
// value lie, and what is wrong with it.
struct Token
{
    qsizetype keywordStart = 0;
    QString keyword;
    qsizetype valueStart = -1; // -1: no '=' followed the keyword
    qsizetype valueEnd = -1;
    QString value;
    QString problem;
};

// The tokens of the text in order, reading on past a broken one as far as
// it can, so that masking finds every secret.
QList<Token> tokenize(const QString &text)
{
    QList<Token> tokens;
    const qsizetype size = text.size();
    qsizetype i = 0;
    const auto skipSeparators = [&] {
        while (i < size && isSeparator(text.at(i)))
            ++i;
    };
    // Each round starts on a character that is no separator and consumes at least that one, as
    // keyword or as '=', so the loop ends on any text.
    while (true) {
        skipSeparators();
        if (i == size)
            return tokens;
        Token token;
        token.keywordStart = i;
        while (i < size && !isSeparator(text.at(i)) && text.at(i) != u'=')
            token.keyword += text.at(i++);
        // Blanks may stand around the '=': "port = 5432" is one option.
        skipSeparators();
        // Nothing after the keyword is consumed here, so the next word starts a token of its own:
        // "password secret" gives two tokens, both with valueStart -1.
        if (i == size || text.at(i) != u'=') {
            token.problem = QStringLiteral("has no '=' after \"%1\"").arg(token.keyword);
            tokens.append(token);
            continue;
        }
        ++i;
        skipSeparators();
        token.valueStart = i;
        const bool quoted = i < size && text.at(i) == u'\'';
        if (quoted)
            ++i;
        // A plain value may end with the text; a quoted one needs its closing quote.
        bool closed = !quoted;
        while (i < size) {
            const QChar c = text.at(i);
            // Tested before the quote and the separators, so that an escaped one joins the value
            // instead of ending it. A lone '\' at the very end of the text is kept as a plain
            // character.
            if (c == u'\\' && i + 1 < size) {
                if (text.at(i + 1) == u';')
                    token.problem = QStringLiteral("has a ';' inside the value of an option, which the QPSQL driver would "
                                                   "turn into a blank (options are separated by ';' or blanks)");
                token.value += text.at(i + 1);
                i += 2;
                continue;
            }
            if (quoted && c == u'\'') {
                closed = true;
                ++i;
                break;
            }
            if (!quoted && isSeparator(c))
                break;
            if (quoted && c == u';')
                token.problem = QStringLiteral("has a ';' inside the value of an option, which the QPSQL driver would turn "
                                               "into a blank (options are separated by ';' or blanks)");
            token.value += c;
            ++i;
        }
        token.valueEnd = i;
        // Replaces a ';' problem found in the same value. The value then reaches to the end of the
        // text, so masking covers all of it.
        if (!closed)
            token.problem = QStringLiteral("has a quoted value that is not closed (\"%1\")").arg(token.keyword);
        tokens.append(token);
    }
}

} // namespace

ConnectOptions::ConnectOptions(const QString &text)
{
    for (const Token &token : tokenize(text)) {
        // Only the first problem in the text is kept; the options after it are still collected.
        if (!token.problem.isEmpty() && m_problem.isEmpty())
            m_problem = token.problem;
        if (token.valueStart >= 0)
            m_options.append({token.keyword, token.value});
    }
}

QList<ConnectOptions::Option> ConnectOptions::options() const
{
    return m_options;
}

QString ConnectOptions::problem() const
{
    return m_problem;
}

// Exact and case-sensitive, unlike the search for secrets.
bool ConnectOptions::names(const QString &keyword) const
{
    for (const Option &option : m_options) {
        if (option.keyword == keyword)
            return true;
    }
    return false;
}

QString ConnectOptions::masked(const QString &text)
{
    QString result = text;
    const QList<Token> tokens = tokenize(text);
    // From the end, so that the earlier positions stay where they were.
    for (qsizetype t = tokens.size() - 1; t >= 0; --t) {
        const Token &token = tokens.at(t);
        if (!holdsSecret(token.keyword))
            continue;
        if (token.valueStart >= 0) {
            // The range is that of the raw text, quotes and backslashes included: in "password='a
            // b'" it runs from 9 to 14, giving "password=***".
            result.replace(token.valueStart, token.valueEnd - token.valueStart, QStringLiteral("***"));
        } else if (t + 1 < tokens.size()) {
            // "password secret": the word after it may be the secret.
            const Token &next = tokens.at(t + 1);
            // Without a value the word itself is the range: in "password secret" it runs from 9 to
            // 15.
            const qsizetype end = next.valueEnd >= 0 ? next.valueEnd : next.keywordStart + next.keyword.size();
            result.replace(next.keywordStart, end - next.keywordStart, QStringLiteral("***"));
        }
    }
    return result;
}

} // namespace varn::hostfamily
