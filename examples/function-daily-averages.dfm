object FunctionForm: TForm
  Width = 640
  Height = 380
  Color = clWindow
  object ChartPanel1: TPXChartPanel
    Left = 0
    Top = 0
    Width = 640
    Height = 380
    BevelOuter = bvNone
    Header.Text = 'Hourly readings and their daily averages'
    Header.Font.Size = 12
    Footer.Visible = False
    BottomAxis.Minimum = 45298.6
    BottomAxis.Maximum = 45307.9
    BottomAxis.Options = [aoLabels, aoGrid, aoTitle]
    BottomAxis.LabelStyle = lsDateTime
    BottomAxis.DateTimeFormat = 'mmm d'
    BottomAxis.Title.Text = 'Day (no readings at the weekend)'
    LeftAxis.Minimum = 0
    LeftAxis.Maximum = 110
    LeftAxis.Options = [aoLabels, aoGrid, aoTitle]
    LeftAxis.Title.Text = 'Reading'
    RightAxis.Visible = False
    TopAxis.Visible = False
  end
  object DailyAverage: TPXSparseBarChart
    Panel = ChartPanel1
    Caption = 'Daily average'
    Color = clSkyBlue
    Options = [coShowInLegend, coSelectable, coSelectionColor, coSelectionPen]
  end
  object Readings: TPXLineChart
    Panel = ChartPanel1
    Caption = 'Hourly readings'
    Color = clNavy
    Options = [coShowInLegend, coScalePen, coSelectable, coSelectionColor, coSelectionPen]
    Values = <
      item
        X = 45299.375
        Y = 60.0
      end
      item
        X = 45299.416666666664
        Y = 68.6
      end
      item
        X = 45299.458333333336
        Y = 72.0
      end
      item
        X = 45299.5
        Y = 68.1
      end
      item
        X = 45299.541666666664
        Y = 59.3
      end
      item
        X = 45299.583333333336
        Y = 50.9
      end
      item
        X = 45299.625
        Y = 48.0
      end
      item
        X = 45299.666666666664
        Y = 52.4
      end
      item
        X = 45300.375
        Y = 89.7
      end
      item
        X = 45300.416666666664
        Y = 91.3
      end
      item
        X = 45300.458333333336
        Y = 85.8
      end
      item
        X = 45300.5
        Y = 76.5
      end
      item
        X = 45300.541666666664
        Y = 69.1
      end
      item
        X = 45300.583333333336
        Y = 68.1
      end
      item
        X = 45300.625
        Y = 74.0
      end
      item
        X = 45300.666666666664
        Y = 83.3
      end
      item
        X = 45301.375
        Y = 95.3
      end
      item
        X = 45301.416666666664
        Y = 88.4
      end
      item
        X = 45301.458333333336
        Y = 79.0
      end
      item
        X = 45301.5
        Y = 72.9
      end
      item
        X = 45301.541666666664
        Y = 73.7
      end
      item
        X = 45301.583333333336
        Y = 81.0
      end
      item
        X = 45301.625
        Y = 90.3
      end
      item
        X = 45301.666666666664
        Y = 96.0
      end
      item
        X = 45302.375
        Y = 72.4
      end
      item
        X = 45302.416666666664
        Y = 63.3
      end
      item
        X = 45302.458333333336
        Y = 58.8
      end
      item
        X = 45302.5
        Y = 61.4
      end
      item
        X = 45302.541666666664
        Y = 69.7
      end
      item
        X = 45302.583333333336
        Y = 78.6
      end
      item
        X = 45302.625
        Y = 82.7
      end
      item
        X = 45302.666666666664
        Y = 79.5
      end
      item
        X = 45303.375
        Y = 39.9
      end
      item
        X = 45303.416666666664
        Y = 37.0
      end
      item
        X = 45303.458333333336
        Y = 41.4
      end
      item
        X = 45303.5
        Y = 50.3
      end
      item
        X = 45303.541666666664
        Y = 58.5
      end
      item
        X = 45303.583333333336
        Y = 60.8
      end
      item
        X = 45303.625
        Y = 56.0
      end
      item
        X = 45303.666666666664
        Y = 46.8
      end
      item
        X = 45306.375
        Y = 24.1
      end
      item
        X = 45306.416666666664
        Y = 30.0
      end
      item
        X = 45306.458333333336
        Y = 39.3
      end
      item
        X = 45306.5
        Y = 46.3
      end
      item
        X = 45306.541666666664
        Y = 46.9
      end
      item
        X = 45306.583333333336
        Y = 40.5
      end
      item
        X = 45306.625
        Y = 31.2
      end
      item
        X = 45306.666666666664
        Y = 24.5
      end
      item
        X = 45307.375
        Y = 37.3
      end
      item
        X = 45307.416666666664
        Y = 46.6
      end
      item
        X = 45307.458333333336
        Y = 52.3
      end
      item
        X = 45307.5
        Y = 50.9
      end
      item
        X = 45307.541666666664
        Y = 43.4
      end
      item
        X = 45307.583333333336
        Y = 34.2
      end
      item
        X = 45307.625
        Y = 28.9
      end
      item
        X = 45307.666666666664
        Y = 30.8
      end>
  end
  object Averages: TPXChartFunction
    FunctionType = ftAverage
    Period = fpDay
    SourceChart = Readings
    TargetChart = DailyAverage
  end
end
