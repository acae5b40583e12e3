object CandleFunctionForm: TForm
  Width = 640
  Height = 400
  Color = clWindow
  object ChartPanel1: TPXChartPanel
    Left = 0
    Top = 0
    Width = 640
    Height = 400
    BevelOuter = bvNone
    Header.Text = 'Half-hourly prices and the daily candles computed from them'
    Header.Font.Size = 12
    Footer.Visible = False
    BottomAxis.Minimum = 45298.4
    BottomAxis.Maximum = 45316.1
    BottomAxis.Options = [aoLabels, aoGrid, aoTitle]
    BottomAxis.LabelStyle = lsDateTime
    BottomAxis.DateTimeFormat = 'mmm d'
    BottomAxis.Title.Text = 'Trading day'
    LeftAxis.Minimum = 90
    LeftAxis.Maximum = 116
    LeftAxis.Options = [aoLabels, aoGrid, aoTitle]
    LeftAxis.Title.Text = 'Price'
    RightAxis.Visible = False
    TopAxis.Visible = False
  end
  object Prices: TPXLineChart
    Panel = ChartPanel1
    Caption = 'Half-hourly prices'
    Color = clGray
    Pen.Width = 1
    Options = [coShowInLegend, coScalePen, coSelectable, coSelectionColor, coSelectionPen]
    Values = <
      item
        X = 45299.395833333336
        Y = 99.77
      end
      item
        X = 45299.416666666664
        Y = 100.38
      end
      item
        X = 45299.4375
        Y = 100.18
      end
      item
        X = 45299.458333333336
        Y = 99.89
      end
      item
        X = 45299.479166666664
        Y = 98.91
      end
      item
        X = 45299.5
        Y = 98.73
      end
      item
        X = 45299.520833333336
        Y = 100.0
      end
      item
        X = 45299.541666666664
        Y = 100.52
      end
      item
        X = 45299.5625
        Y = 101.71
      end
      item
        X = 45299.583333333336
        Y = 102.03
      end
      item
        X = 45299.604166666664
        Y = 102.52
      end
      item
        X = 45299.625
        Y = 102.77
      end
      item
        X = 45299.645833333336
        Y = 100.99
      end
      item
        X = 45299.666666666664
        Y = 101.98
      end
      item
        X = 45300.395833333336
        Y = 102.59
      end
      item
        X = 45300.416666666664
        Y = 103.18
      end
      item
        X = 45300.4375
        Y = 101.37
      end
      item
        X = 45300.458333333336
        Y = 99.51
      end
      item
        X = 45300.479166666664
        Y = 98.58
      end
      item
        X = 45300.5
        Y = 98.11
      end
      item
        X = 45300.520833333336
        Y = 98.5
      end
      item
        X = 45300.541666666664
        Y = 98.5
      end
      item
        X = 45300.5625
        Y = 99.12
      end
      item
        X = 45300.583333333336
        Y = 98.46
      end
      item
        X = 45300.604166666664
        Y = 98.85
      end
      item
        X = 45300.625
        Y = 99.34
      end
      item
        X = 45300.645833333336
        Y = 98.66
      end
      item
        X = 45300.666666666664
        Y = 100.6
      end
      item
        X = 45301.395833333336
        Y = 101.26
      end
      item
        X = 45301.416666666664
        Y = 102.63
      end
      item
        X = 45301.4375
        Y = 102.0
      end
      item
        X = 45301.458333333336
        Y = 101.23
      end
      item
        X = 45301.479166666664
        Y = 100.9
      end
      item
        X = 45301.5
        Y = 100.84
      end
      item
        X = 45301.520833333336
        Y = 101.58
      end
      item
        X = 45301.541666666664
        Y = 101.91
      end
      item
        X = 45301.5625
        Y = 101.46
      end
      item
        X = 45301.583333333336
        Y = 100.46
      end
      item
        X = 45301.604166666664
        Y = 99.94
      end
      item
        X = 45301.625
        Y = 101.33
      end
      item
        X = 45301.645833333336
        Y = 100.49
      end
      item
        X = 45301.666666666664
        Y = 100.81
      end
      item
        X = 45302.395833333336
        Y = 101.33
      end
      item
        X = 45302.416666666664
        Y = 99.74
      end
      item
        X = 45302.4375
        Y = 99.85
      end
      item
        X = 45302.458333333336
        Y = 101.33
      end
      item
        X = 45302.479166666664
        Y = 99.17
      end
      item
        X = 45302.5
        Y = 98.86
      end
      item
        X = 45302.520833333336
        Y = 98.8
      end
      item
        X = 45302.541666666664
        Y = 97.95
      end
      item
        X = 45302.5625
        Y = 98.54
      end
      item
        X = 45302.583333333336
        Y = 98.53
      end
      item
        X = 45302.604166666664
        Y = 96.96
      end
      item
        X = 45302.625
        Y = 97.92
      end
      item
        X = 45302.645833333336
        Y = 98.71
      end
      item
        X = 45302.666666666664
        Y = 99.8
      end
      item
        X = 45303.395833333336
        Y = 101.44
      end
      item
        X = 45303.416666666664
        Y = 101.88
      end
      item
        X = 45303.4375
        Y = 102.07
      end
      item
        X = 45303.458333333336
        Y = 100.69
      end
      item
        X = 45303.479166666664
        Y = 101.41
      end
      item
        X = 45303.5
        Y = 100.79
      end
      item
        X = 45303.520833333336
        Y = 100.34
      end
      item
        X = 45303.541666666664
        Y = 99.0
      end
      item
        X = 45303.5625
        Y = 97.99
      end
      item
        X = 45303.583333333336
        Y = 97.45
      end
      item
        X = 45303.604166666664
        Y = 98.92
      end
      item
        X = 45303.625
        Y = 96.74
      end
      item
        X = 45303.645833333336
        Y = 95.18
      end
      item
        X = 45303.666666666664
        Y = 95.5
      end
      item
        X = 45306.395833333336
        Y = 97.13
      end
      item
        X = 45306.416666666664
        Y = 97.82
      end
      item
        X = 45306.4375
        Y = 95.78
      end
      item
        X = 45306.458333333336
        Y = 93.06
      end
      item
        X = 45306.479166666664
        Y = 93.5
      end
      item
        X = 45306.5
        Y = 92.74
      end
      item
        X = 45306.520833333336
        Y = 91.56
      end
      item
        X = 45306.541666666664
        Y = 92.69
      end
      item
        X = 45306.5625
        Y = 93.95
      end
      item
        X = 45306.583333333336
        Y = 94.17
      end
      item
        X = 45306.604166666664
        Y = 94.49
      end
      item
        X = 45306.625
        Y = 95.02
      end
      item
        X = 45306.645833333336
        Y = 96.82
      end
      item
        X = 45306.666666666664
        Y = 97.55
      end
      item
        X = 45307.395833333336
        Y = 98.17
      end
      item
        X = 45307.416666666664
        Y = 98.83
      end
      item
        X = 45307.4375
        Y = 97.15
      end
      item
        X = 45307.458333333336
        Y = 98.61
      end
      item
        X = 45307.479166666664
        Y = 99.71
      end
      item
        X = 45307.5
        Y = 100.34
      end
      item
        X = 45307.520833333336
        Y = 98.22
      end
      item
        X = 45307.541666666664
        Y = 97.58
      end
      item
        X = 45307.5625
        Y = 98.55
      end
      item
        X = 45307.583333333336
        Y = 96.61
      end
      item
        X = 45307.604166666664
        Y = 96.46
      end
      item
        X = 45307.625
        Y = 97.63
      end
      item
        X = 45307.645833333336
        Y = 96.24
      end
      item
        X = 45307.666666666664
        Y = 98.06
      end
      item
        X = 45308.395833333336
        Y = 98.72
      end
      item
        X = 45308.416666666664
        Y = 98.6
      end
      item
        X = 45308.4375
        Y = 99.01
      end
      item
        X = 45308.458333333336
        Y = 99.77
      end
      item
        X = 45308.479166666664
        Y = 99.95
      end
      item
        X = 45308.5
        Y = 101.27
      end
      item
        X = 45308.520833333336
        Y = 100.59
      end
      item
        X = 45308.541666666664
        Y = 100.18
      end
      item
        X = 45308.5625
        Y = 101.38
      end
      item
        X = 45308.583333333336
        Y = 101.46
      end
      item
        X = 45308.604166666664
        Y = 100.54
      end
      item
        X = 45308.625
        Y = 101.63
      end
      item
        X = 45308.645833333336
        Y = 103.29
      end
      item
        X = 45308.666666666664
        Y = 102.85
      end
      item
        X = 45309.395833333336
        Y = 101.38
      end
      item
        X = 45309.416666666664
        Y = 101.29
      end
      item
        X = 45309.4375
        Y = 101.17
      end
      item
        X = 45309.458333333336
        Y = 100.89
      end
      item
        X = 45309.479166666664
        Y = 102.49
      end
      item
        X = 45309.5
        Y = 101.41
      end
      item
        X = 45309.520833333336
        Y = 102.85
      end
      item
        X = 45309.541666666664
        Y = 101.5
      end
      item
        X = 45309.5625
        Y = 100.69
      end
      item
        X = 45309.583333333336
        Y = 101.43
      end
      item
        X = 45309.604166666664
        Y = 102.72
      end
      item
        X = 45309.625
        Y = 103.72
      end
      item
        X = 45309.645833333336
        Y = 104.15
      end
      item
        X = 45309.666666666664
        Y = 104.35
      end
      item
        X = 45310.395833333336
        Y = 104.57
      end
      item
        X = 45310.416666666664
        Y = 105.25
      end
      item
        X = 45310.4375
        Y = 105.11
      end
      item
        X = 45310.458333333336
        Y = 105.46
      end
      item
        X = 45310.479166666664
        Y = 106.14
      end
      item
        X = 45310.5
        Y = 106.2
      end
      item
        X = 45310.520833333336
        Y = 107.09
      end
      item
        X = 45310.541666666664
        Y = 107.76
      end
      item
        X = 45310.5625
        Y = 110.02
      end
      item
        X = 45310.583333333336
        Y = 110.43
      end
      item
        X = 45310.604166666664
        Y = 110.01
      end
      item
        X = 45310.625
        Y = 109.65
      end
      item
        X = 45310.645833333336
        Y = 109.68
      end
      item
        X = 45310.666666666664
        Y = 110.75
      end
      item
        X = 45313.395833333336
        Y = 110.43
      end
      item
        X = 45313.416666666664
        Y = 110.9
      end
      item
        X = 45313.4375
        Y = 112.97
      end
      item
        X = 45313.458333333336
        Y = 110.2
      end
      item
        X = 45313.479166666664
        Y = 109.02
      end
      item
        X = 45313.5
        Y = 109.34
      end
      item
        X = 45313.520833333336
        Y = 109.82
      end
      item
        X = 45313.541666666664
        Y = 110.14
      end
      item
        X = 45313.5625
        Y = 109.71
      end
      item
        X = 45313.583333333336
        Y = 110.48
      end
      item
        X = 45313.604166666664
        Y = 110.84
      end
      item
        X = 45313.625
        Y = 110.32
      end
      item
        X = 45313.645833333336
        Y = 113.04
      end
      item
        X = 45313.666666666664
        Y = 113.48
      end
      item
        X = 45314.395833333336
        Y = 112.92
      end
      item
        X = 45314.416666666664
        Y = 112.86
      end
      item
        X = 45314.4375
        Y = 112.66
      end
      item
        X = 45314.458333333336
        Y = 112.65
      end
      item
        X = 45314.479166666664
        Y = 109.7
      end
      item
        X = 45314.5
        Y = 109.21
      end
      item
        X = 45314.520833333336
        Y = 110.37
      end
      item
        X = 45314.541666666664
        Y = 109.13
      end
      item
        X = 45314.5625
        Y = 109.11
      end
      item
        X = 45314.583333333336
        Y = 110.21
      end
      item
        X = 45314.604166666664
        Y = 111.2
      end
      item
        X = 45314.625
        Y = 112.89
      end
      item
        X = 45314.645833333336
        Y = 111.07
      end
      item
        X = 45314.666666666664
        Y = 110.73
      end
      item
        X = 45315.395833333336
        Y = 110.41
      end
      item
        X = 45315.416666666664
        Y = 111.14
      end
      item
        X = 45315.4375
        Y = 112.39
      end
      item
        X = 45315.458333333336
        Y = 109.49
      end
      item
        X = 45315.479166666664
        Y = 110.74
      end
      item
        X = 45315.5
        Y = 109.2
      end
      item
        X = 45315.520833333336
        Y = 110.0
      end
      item
        X = 45315.541666666664
        Y = 108.41
      end
      item
        X = 45315.5625
        Y = 108.65
      end
      item
        X = 45315.583333333336
        Y = 110.01
      end
      item
        X = 45315.604166666664
        Y = 109.9
      end
      item
        X = 45315.625
        Y = 110.16
      end
      item
        X = 45315.645833333336
        Y = 111.09
      end
      item
        X = 45315.666666666664
        Y = 111.29
      end>
  end
  object DailyCandles: TPXCandleStickChart
    Panel = ChartPanel1
    Caption = 'Daily candles'
  end
  object Candles: TPXHighLowAverageChartFunction
    FunctionType = hfHighLowAverageOpenClose
    Period = fpDay
    SourceChart = Prices
    TargetChart = DailyCandles
  end
end
